/*
 * Checks the rules a single thing preset answers by itself: whether its kind is a gun, the weight
 * of its rarity, its price, and which sound, effect or haptic belongs to an id. The presets are
 * filled in memory, with no files involved. The three lookups share one contract: they return
 * whether something was found and overwrite the output argument either way, so a caller that
 * reuses a variable cannot pick up an old result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/data/ThingPreset.h"
#include "platform/scene/SceneObject.h"

using Vexmire::ThingKind;
using Vexmire::ThingPreset;
using Vexmire::ThingRarity;

TEST(ThingPreset, IsGunHoldsExactlyForTheGunKinds) {
    const auto& entries = DescribeEnum(ThingKind{}).Entries();
    // Pins the number of kinds, so adding one makes this test fail until its place inside or
    // outside the gun range has been decided.
    ASSERT_EQ(entries.size(), 25u);
    int guns = 0;
    for (const auto& entry : entries) {
        ThingPreset thing;
        thing.kind = static_cast<ThingKind>(entry.value);
        // Guns fill one unbroken range of stored values, 3 to 14, both ends included, which gives
        // the 12 counted below.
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
    // A value outside the four rarities weighs 0 instead of falling back to a common thing's 1.
    broken.rarity = static_cast<ThingRarity>(7); // a bad number from a data file
    EXPECT_EQ(broken.RarityWeight(), 0.0f);
}

// The two prices differ so that the result shows which field was read: 2 from priceAd, not 150
// from price.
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

namespace {

// The root's name matters here, since it is what GetSound and GetEffect return. The object is
// created detached, so it takes no part in a scene.
std::shared_ptr<Platform::Template> Prefab(const std::string& aRootName) {
    return std::make_shared<Platform::Template>(Platform::SceneObject::CreateDetached(aRootName));
}

} // namespace

TEST(ThingPreset, GetSoundAndGetEffectNameTheFirstMatchingRowsPool) {
    ThingPreset thing;
    // Two rows share AttackPrimary to show that the earlier one wins, and the Headshot row has an
    // id but no template.
    thing.sounds = {{Prefab("snd_reload"), Vexmire::SoundId::WeaponReload},
                    {Prefab("snd_shot_a"), Vexmire::SoundId::AttackPrimary},
                    {Prefab("snd_shot_b"), Vexmire::SoundId::AttackPrimary},
                    {nullptr, Vexmire::SoundId::Headshot}};
    thing.effects = {{Prefab("fx_flash"), Vexmire::EffectId::AttackPrimary}};
    // Starts with a leftover value, so the checks can tell a name that was written from one left
    // untouched.
    std::string name = "stale";
    EXPECT_TRUE(thing.GetSound(Vexmire::SoundId::AttackPrimary, name));
    EXPECT_EQ(name, "snd_shot_a");
    EXPECT_FALSE(thing.GetSound(Vexmire::SoundId::Jump, name));
    EXPECT_EQ(name, "") << "a miss clears the name";
    name = "stale";
    EXPECT_FALSE(thing.GetSound(Vexmire::SoundId::Headshot, name)) << "a row without a template plays nothing";
    EXPECT_EQ(name, "");
    EXPECT_TRUE(thing.GetEffect(Vexmire::EffectId::AttackPrimary, name));
    EXPECT_EQ(name, "fx_flash");
    EXPECT_FALSE(thing.GetEffect(Vexmire::EffectId::Explosion, name));
}

TEST(ThingPreset, GetHapticGivesTheDevicesItemOrAnAllZeroOne) {
    auto pattern = std::make_shared<Vexmire::HapticPresetData>();
    // The two items differ in kind and amplitude, so a mix-up between them would be noticed.
    pattern->haptic = {Vexmire::HapticKind::Emphasis, Platform::HapticPattern::HeavyImpact, 0.0f, 0.8f, 0.5f, true};
    pattern->nonHaptic = {Vexmire::HapticKind::Constant, Platform::HapticPattern::LightImpact, 0.2f, 0.6f, 0.4f, true};
    ThingPreset thing;
    // Fire has a pattern, Kill has a row without one, and Pickup has no row: the three cases of
    // the lookup.
    thing.haptics = {{pattern, Vexmire::HapticId::Fire}, {nullptr, Vexmire::HapticId::Kill}};

    Vexmire::HapticPresetData::Item item;
    EXPECT_TRUE(thing.GetHaptic(Vexmire::HapticId::Fire, item));
    // GetPreset makes the choice between the two items, so the expectation holds on devices with
    // and without haptics.
    const Vexmire::HapticPresetData::Item& expected = pattern->GetPreset();
    EXPECT_EQ(item.kind, expected.kind);
    EXPECT_EQ(item.amplitude, expected.amplitude);
    EXPECT_TRUE(item.enabled);

    // item still holds the Fire values on the first round, so the zeros below prove that a miss
    // resets it.
    for (Vexmire::HapticId missing : {Vexmire::HapticId::Pickup, Vexmire::HapticId::Kill}) {
        EXPECT_FALSE(thing.GetHaptic(missing, item));
        EXPECT_EQ(static_cast<int>(item.kind), 0);
        EXPECT_EQ(static_cast<int>(item.simpleHaptic), 0);
        EXPECT_EQ(item.duration + item.amplitude + item.frequency, 0.0f);
        EXPECT_FALSE(item.enabled);
    }
}
