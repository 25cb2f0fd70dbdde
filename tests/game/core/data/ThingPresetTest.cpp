#include <gtest/gtest.h>

#include "game/core/data/ThingPreset.h"

using Vexmire::ThingKind;
using Vexmire::ThingPreset;
using Vexmire::ThingRarity;

TEST(ThingPreset, IsGunHoldsExactlyForTheGunKinds) {
    const auto& entries = DescribeEnum(ThingKind{}).Entries();
    ASSERT_EQ(entries.size(), 25u);
    int guns = 0;
    for (const auto& entry : entries) {
        ThingPreset thing;
        thing.kind = static_cast<ThingKind>(entry.value);
        const bool expected = entry.value >= 3 && entry.value <= 14;
        EXPECT_EQ(thing.IsGun(), expected) << entry.name;
        guns += thing.IsGun() ? 1 : 0;
    }
    EXPECT_EQ(guns, 12);
    for (ThingKind kind : {ThingKind::Melee, ThingKind::Ammo, ThingKind::Explosive, ThingKind::Random, ThingKind::Money}) {
        EXPECT_FALSE(ThingPreset::IsGun(kind));
    }
}

TEST(ThingPreset, RarityWeightFollowsTheRarity) {
    const std::pair<ThingRarity, float> cases[] = {
        {ThingRarity::Common, 1.0f}, {ThingRarity::Rare, 0.35f}, {ThingRarity::Epic, 0.15f}, {ThingRarity::Legendary, 0.01f}};
    for (const auto& [rarity, weight] : cases) {
        ThingPreset thing;
        thing.rarity = rarity;
        EXPECT_FLOAT_EQ(thing.RarityWeight(), weight);
    }
    ThingPreset broken;
    broken.rarity = static_cast<ThingRarity>(7); // a bad number from a data file
    EXPECT_EQ(broken.RarityWeight(), 0.0f);
}

TEST(ThingPreset, GetPriceIsTheAdvertisedPrice) {
    ThingPreset thing;
    thing.price = 150;
    thing.priceAd = 2;
    EXPECT_EQ(thing.GetPrice(), 2);
}

TEST(ThingPreset, StartsWithEmptyTablesAndZeroValues) {
    const ThingPreset thing;
    EXPECT_TRUE(thing.ragdoll.empty());
    EXPECT_TRUE(thing.equipment.items.empty());
    EXPECT_TRUE(thing.animation.items.empty());
    EXPECT_EQ(thing.kind, ThingKind::Random);
    EXPECT_EQ(thing.fireWeapon.magazineCapacity, 0);
    EXPECT_EQ(thing.playroom.prefab, nullptr);
}
