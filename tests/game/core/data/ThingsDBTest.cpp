/*
 * Checks the searches of the things database over a small hand-made list. Every lookup walks the
 * list in order, so where several presets match, the first one is returned, while the list queries
 * return all matches in that same order. The fixture's list is arranged for this, with two presets
 * of one name, two kinds of pistol ammunition and an empty slot in the middle. Results are
 * compared as shared pointers, by identity and not by content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/data/ThingsDB.h"
#include "tests/support/FreshStateTest.h"

using Vexmire::ConsumableKind;
using Vexmire::ThingCategory;
using Vexmire::ThingKind;
using Vexmire::ThingPreset;
using Vexmire::ThingsDB;

namespace {

// Sets just the fields the searches look at; the rest keep the preset's defaults.
std::shared_ptr<ThingPreset> Thing(const std::string& aName, ThingKind aKind, ThingCategory aCategory = ThingCategory::Misc,
                                   ConsumableKind aConsumable = ConsumableKind::None) {
    auto thing = std::make_shared<ThingPreset>();
    thing->SetName(aName);
    thing->kind = aKind;
    thing->category = aCategory;
    thing->consumable.kind = aConsumable;
    return thing;
}

// The presets are made by the member initializers, before SetUp runs, and the list then shares
// them. A test can therefore compare a result directly with the member it expects.
class ThingsDBTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // The knife is left without an ammunition kind, which the weapon lookup test relies on.
        pistol->fireWeapon.ammoKind = ConsumableKind::PistolAmmo;
        // The order matters: suit comes before duplicate and ammoPistol before secondPistolAmmo.
        // The null stands ahead of duplicate, knife and gold, so finding any of those shows that a
        // search steps over an empty slot.
        db.things = {suit, pistol, ammoNone, ammoPistol, secondPistolAmmo, nullptr, duplicate, knife, gold};
    }

    std::shared_ptr<ThingPreset> suit = Thing("suit_01", ThingKind::Suit, ThingCategory::Suit);
    std::shared_ptr<ThingPreset> pistol = Thing("pistol_01", ThingKind::Pistol, ThingCategory::Weapon);
    std::shared_ptr<ThingPreset> ammoNone = Thing("ammo_none", ThingKind::Ammo);
    std::shared_ptr<ThingPreset> ammoPistol = Thing("ammo_pistol", ThingKind::Ammo, ThingCategory::Misc, ConsumableKind::PistolAmmo);
    std::shared_ptr<ThingPreset> secondPistolAmmo =
        Thing("ammo_pistol_big", ThingKind::Ammo, ThingCategory::Misc, ConsumableKind::PistolAmmo);
    std::shared_ptr<ThingPreset> duplicate = Thing("suit_01", ThingKind::Suit, ThingCategory::Suit);
    std::shared_ptr<ThingPreset> knife = Thing("knife_01", ThingKind::Melee, ThingCategory::Weapon);
    std::shared_ptr<ThingPreset> gold = Thing("coin_gold", ThingKind::Money, ThingCategory::Misc, ConsumableKind::GoldCoin);
    ThingsDB db;
};

} // namespace

TEST_F(ThingsDBTest, GetByNameFindsTheFirstExactMatch) {
    EXPECT_EQ(db.Get("pistol_01"), pistol);
    EXPECT_EQ(db.Get("suit_01"), suit) << "the earlier of two presets of one name wins";
    EXPECT_EQ(db.Get(""), nullptr);
    // A part of a name and a different letter case both miss; the comparison is exact.
    EXPECT_EQ(db.Get("pistol"), nullptr);
    EXPECT_EQ(db.Get("PISTOL_01"), nullptr);
    EXPECT_EQ(db.Get("no_such_thing"), nullptr);
}

TEST_F(ThingsDBTest, GetByPresetMatchesTheSameAssetOnly) {
    // By name this would give suit, the earlier of the two; by preset it must give the duplicate
    // itself.
    EXPECT_EQ(db.Get(duplicate.get()), duplicate);
    EXPECT_EQ(db.Get(knife.get()), knife);
    const auto stranger = Thing("pistol_01", ThingKind::Pistol);
    EXPECT_EQ(db.Get(stranger.get()), nullptr) << "an equal-looking preset that is not listed";
    // The cast selects the overload that takes a preset; null finds nothing, although the list has
    // a null slot.
    EXPECT_EQ(db.Get(static_cast<const ThingPreset*>(nullptr)), nullptr);
}

TEST_F(ThingsDBTest, GetByKindAndConsumable) {
    // Both values have to match: ammoNone comes first among the ammunition but has another
    // consumable kind.
    EXPECT_EQ(db.Get(ThingKind::Ammo, ConsumableKind::PistolAmmo), ammoPistol);
    EXPECT_EQ(db.Get(ThingKind::Money, ConsumableKind::GoldCoin), gold);
    EXPECT_EQ(db.Get(ThingKind::Money, ConsumableKind::SilverCoin), nullptr);
}

TEST_F(ThingsDBTest, GetAmmoByConsumableAndByWeapon) {
    EXPECT_EQ(db.GetAmmoBy(ConsumableKind::PistolAmmo), ammoPistol);
    EXPECT_EQ(db.GetAmmoBy(ConsumableKind::ShotgunAmmo), nullptr);
    // Goes in two steps, from the weapon to its ammunition kind and from there to the first
    // ammunition of that kind.
    EXPECT_EQ(db.GetAmmoBy(pistol.get()), ammoPistol);
    // A weapon without ammunition kind finds the first ammunition whose kind is None.
    EXPECT_EQ(db.GetAmmoBy(knife.get()), ammoNone);
    EXPECT_EQ(db.GetAmmoBy(static_cast<const ThingPreset*>(nullptr)), nullptr);
    // Money with a gold-coin consumable is not ammunition.
    EXPECT_EQ(db.GetAmmoBy(ConsumableKind::GoldCoin), nullptr);
}

TEST_F(ThingsDBTest, SelectThingsByAppendsInOrderWithoutClearing) {
    // Starts with an entry that is not ammunition, so the check sees whether the caller's content
    // survives.
    std::vector<ThingsDB::ThingPtr> target = {gold};
    db.SelectThingsBy(ThingKind::Ammo, target);
    EXPECT_EQ(target, (std::vector<ThingsDB::ThingPtr>{gold, ammoNone, ammoPistol, secondPistolAmmo}));
    db.SelectThingsBy(ThingKind::Flamethrower, target);
    // No flamethrower is listed, so the four entries from before stay as they are.
    EXPECT_EQ(target.size(), 4u);
}

TEST_F(ThingsDBTest, GetByCategoryMakesANewListInOrder) {
    EXPECT_EQ(db.GetByCategory(ThingCategory::Weapon), (std::vector<ThingsDB::ThingPtr>{pistol, knife}));
    // Two presets of one name both appear; a list query does not drop duplicates.
    EXPECT_EQ(db.GetByCategory(ThingCategory::Suit), (std::vector<ThingsDB::ThingPtr>{suit, duplicate}));
    EXPECT_TRUE(db.GetByCategory(ThingCategory::Backpack).empty());
}

TEST(ThingsDB, AnEmptyDatabaseFindsNothing) {
    const ThingsDB db;
    EXPECT_EQ(db.Get("pistol_01"), nullptr);
    // None is a real search value that matches ammunition without a kind, so null here comes from
    // the empty list.
    EXPECT_EQ(db.GetAmmoBy(ConsumableKind::None), nullptr);
    EXPECT_TRUE(db.GetByCategory(ThingCategory::Misc).empty());
}
