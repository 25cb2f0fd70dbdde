/*
 * Checks what an inventory holds after each kind of operation and which events it raises, in which
 * order. Pickup and give are built on adding, and take on removing, so the inner step can raise
 * its own events before the outer one reports. Entries are shared pointers: a test can keep one
 * and watch it change, even after it has left the list. Presets are matched by name, not by
 * address.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/player/items/Inventory.h"
#include "platform/core/LogSink.h"
#include "tests/game/player/items/ItemsFixture.h"

using namespace Vexmire;
using ItemsTest::ItemsFixture;
using ItemsTest::Raised;
using Action = Inventory::Action;

namespace {

class InventoryTest : public ItemsFixture {};

// Raised events carry the action as a plain number, so the expected lists use these constants.
constexpr int kPickup = static_cast<int>(Action::Pickup);
constexpr int kGive = static_cast<int>(Action::Give);
constexpr int kTake = static_cast<int>(Action::Take);
constexpr int kAdd = static_cast<int>(Action::Add);
constexpr int kRemove = static_cast<int>(Action::Remove);
constexpr int kClear = static_cast<int>(Action::Clear);
constexpr int kCopy = static_cast<int>(Action::Copy);

} // namespace

TEST_F(InventoryTest, EachOperationRaisesItsEventsInOrder) {
    struct Case {
        // Names the scene object of the case as well as the failure message.
        const char* name;
        std::function<void(InventoryTest&)> before; // silent set-up
        std::function<void(InventoryTest&)> act;
        std::vector<Raised> events;
    };
    // The number in a Change event is the quantity before the operation: 5 for a stack of 5 that
    // gains 7. It is 0 for a new thing and -1 for a clear, which concerns no single entry. A held
    // non-stackable copy goes through Add, which reports 1, while the Pickup that follows reports
    // 0. A take that cannot be met in full changes nothing and raises nothing.
    const std::vector<Case> cases = {
        {"pickup of a new thing",
         nullptr,
         [](InventoryTest& t) { t._inventory->Pickup(t.pistol, 1); },
         {{"Add", "pistol_01"}, {"Change", "pistol_01", 0, kAdd}, {"Pickup", "pistol_01"}, {"Change", "pistol_01", 0, kPickup}}},
        {"pickup of a held stackable thing",
         [](InventoryTest& t) { t._inventory->Add(t.pistolAmmo, 5, 0.5f); },
         [](InventoryTest& t) { t._inventory->Pickup(t.pistolAmmo, 7); },
         {{"Pickup", "ammo_pistol"}, {"Change", "ammo_pistol", 5, kPickup}}},
        {"pickup of a second non-stackable copy",
         [](InventoryTest& t) { t._inventory->Add(t.pistol, 1, 0.5f); },
         [](InventoryTest& t) { t._inventory->Pickup(t.pistol, 1); },
         {{"Add", "pistol_01"}, {"Change", "pistol_01", 1, kAdd}, {"Pickup", "pistol_01"}, {"Change", "pistol_01", 0, kPickup}}},
        {"give of a held stackable thing",
         [](InventoryTest& t) { t._inventory->Add(t.gold, 3, 1.0f); },
         [](InventoryTest& t) { t._inventory->Give(t.gold, 2, 0.25f); },
         {{"Give", "coin_gold"}, {"Change", "coin_gold", 3, kGive}}},
        {"give of a new thing",
         nullptr,
         [](InventoryTest& t) { t._inventory->Give(t.knife, 1, 0.25f); },
         {{"Add", "knife_01"}, {"Change", "knife_01", 0, kAdd}, {"Give", "knife_01"}, {"Change", "knife_01", 0, kGive}}},
        {"take of more than held",
         [](InventoryTest& t) { t._inventory->Add(t.pistolAmmo, 2, 1.0f); },
         [](InventoryTest& t) { EXPECT_FALSE(t._inventory->Take(t.pistolAmmo, 3)); },
         {}},
        {"take of a thing not held", nullptr, [](InventoryTest& t) { EXPECT_FALSE(t._inventory->Take(t.pistolAmmo, 1)); }, {}},
        {"take of all of it",
         [](InventoryTest& t) { t._inventory->Add(t.pistolAmmo, 2, 1.0f); },
         [](InventoryTest& t) { EXPECT_TRUE(t._inventory->Take(t.pistolAmmo, 2)); },
         {{"Remove", "ammo_pistol"}, {"Change", "ammo_pistol", 2, kRemove}, {"Take", "ammo_pistol"}, {"Change", "ammo_pistol", 2, kTake}}},
        {"take of part of it",
         [](InventoryTest& t) { t._inventory->Add(t.pistolAmmo, 5, 1.0f); },
         [](InventoryTest& t) { EXPECT_TRUE(t._inventory->Take(t.pistolAmmo, 2)); },
         {{"Change", "ammo_pistol", 5, kRemove}, {"Take", "ammo_pistol"}, {"Change", "ammo_pistol", 5, kTake}}},
        {"remove of a thing not held", nullptr, [](InventoryTest& t) { EXPECT_EQ(t._inventory->Remove(t.suit, 1), nullptr); }, {}},
        {"remove at an index outside the list",
         [](InventoryTest& t) { t._inventory->Add(t.suit, 1, 1.0f); },
         [](InventoryTest& t) {
             // With one entry in the list, 1 is just past the end and -1 just before the start.
             // Both are ignored.
             t._inventory->RemoveAt(1, 1);
             t._inventory->RemoveAt(-1, 1);
         },
         {}},
        {"remove at an index",
         [](InventoryTest& t) { t._inventory->Add(t.suit, 1, 1.0f); },
         [](InventoryTest& t) { t._inventory->RemoveAt(0, 1); },
         {{"Remove", "suit_01"}, {"Change", "suit_01", 1, kRemove}}},
        {"clear",
         [](InventoryTest& t) { t._inventory->Add(t.suit, 1, 1.0f); },
         [](InventoryTest& t) { t._inventory->Clear(); },
         {{"Clear", ""}, {"Change", "", -1, kClear}}},
    };
    for (const Case& c : cases) {
        // The case functions reach the inventory through this pointer, so it is moved to a fresh
        // one before they run.
        _inventory = &Platform::SceneObject::Create(c.name).AddComponent<Inventory>();
        if (c.before)
            c.before(*this);
        // Recording starts after the set-up, so its events stay out, and the clear drops what the
        // previous case left.
        Record(*_inventory);
        _raised.clear();
        c.act(*this);
        EXPECT_EQ(_raised, c.events) << c.name;
    }
}

TEST_F(InventoryTest, PickupMarksNewEntriesAndMergesCopiesOfOneName) {
    const Inventory::ItemPtr first = _inventory->Pickup(pistol, 1);
    EXPECT_TRUE(first->isNew);
    EXPECT_EQ(first->chance, 1.0f);
    // Both values are changed by hand so that the second pickup can be seen to set them again.
    first->isNew = false;
    first->chance = 0.3f;
    // Another preset object of the same name is the same thing.
    const Inventory::ItemPtr second = _inventory->Pickup(ItemsTest::Gun("pistol_01", ThingKind::Pistol, 6, ConsumableKind::PistolAmmo), 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->quantity, 2) << "a second non-stackable copy raises the quantity";
    EXPECT_EQ(first->chance, 1.0f);
    EXPECT_TRUE(first->isNew);
    EXPECT_EQ(_inventory->Count(), 1);

    // A stack behaves differently from a gun: a further pickup raises the quantity, 4 + 6 = 10,
    // but leaves the chance and the new mark alone.
    const Inventory::ItemPtr ammo = _inventory->Add(pistolAmmo, 4, 0.5f);
    ammo->isNew = false;
    _inventory->Pickup(pistolAmmo, 6);
    EXPECT_EQ(ammo->quantity, 10);
    EXPECT_EQ(ammo->chance, 0.5f) << "a stack keeps its chance";
    EXPECT_FALSE(ammo->isNew);
}

TEST_F(InventoryTest, TakeMoneyTakesFromTheLastMoneyEntryBackwards) {
    _inventory->Add(gold, 5, 1.0f);
    _inventory->Add(pistolAmmo, 3, 1.0f);
    _inventory->Add(copper, 4, 1.0f);
    _inventory->Add(suit, 1, 1.0f);
    Record(*_inventory);
    // Walks from the end of the list. The 4 copper coins go first and their entry is removed, then
    // 3 of the 5 gold coins, which leaves 2. Coins count one for one whatever their kind, and the
    // ammunition and the suit are passed over.
    _inventory->TakeMoney(7);
    ASSERT_EQ(_inventory->Count(), 3);
    EXPECT_EQ(_inventory->GetByPreset(gold)->quantity, 2);
    EXPECT_FALSE(_inventory->Contains(copper));
    // Each entry reports its own removal, but the take is reported once, at the end, with -1
    // because it can span several entries.
    EXPECT_EQ(_raised, (std::vector<Raised>{{"Remove", "coin_copper"},
                                            {"Change", "coin_copper", 4, kRemove},
                                            {"Change", "coin_gold", 5, kRemove},
                                            {"Take", "coin_gold"},
                                            {"Change", "coin_gold", -1, kTake}}));

    _raised.clear();
    // Unlike Take, which refuses a shortfall, this takes the 2 coins that are left. A caller who
    // needs the full sum must check the quantity beforehand.
    _inventory->TakeMoney(10); // more than held: all money goes, no message
    EXPECT_EQ(_inventory->GetQuantityBy(ThingKind::Money), 0);
    EXPECT_EQ(_inventory->Count(), 2);
    EXPECT_EQ(_raised.back(), (Raised{"Change", "coin_gold", -1, kTake})) << "reported with the last entry visited, the first in the list";

    Inventory& empty = Platform::SceneObject::Create("empty").AddComponent<Inventory>();
    Record(empty);
    _raised.clear();
    empty.TakeMoney(1);
    // Even with no money at all the take is reported, without a thing, so listeners must cope with
    // a missing entry.
    EXPECT_EQ(_raised, (std::vector<Raised>{{"Take", ""}, {"Change", "", -1, kTake}}));
}

TEST_F(InventoryTest, RemovingPastTheQuantityLeavesItNegativeOutOfTheList) {
    _inventory->Add(pistolAmmo, 3, 1.0f);
    // The quantity is not held at zero: 3 - 5 gives -2 on the returned entry, which is already out
    // of the list.
    const Inventory::ItemPtr removed = _inventory->Remove(pistolAmmo, 5);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->quantity, -2);
    EXPECT_FALSE(_inventory->Contains(pistolAmmo));
    EXPECT_EQ(_inventory->Count(), 0);
}

TEST_F(InventoryTest, CopyFromClonesTheEntriesAndTheIntervalButNotDropLoot) {
    Inventory& chest = Platform::SceneObject::Create("chest").AddComponent<Inventory>();
    const Inventory::ItemPtr gun = chest.Add(pistol, 1, 0.75f);
    gun->magazine = 4;
    gun->group = ThingGroup::Beta;
    // Set so that the check below can show that a clone does not inherit the new mark.
    gun->isNew = true;
    chest.Add(gold, 9, 0.5f);
    chest.dropInterval = 0.4f;
    // Differs from the receiver's value, so a copied flag would show.
    chest.dropLoot = false;
    _inventory->Add(suit, 1, 1.0f);
    Record(*_inventory);

    _inventory->CopyFrom(chest);
    // The suit held before is replaced along with the rest, yet one Change is the sole event. A
    // listener that keeps its own list must rebuild it on the Copy action.
    EXPECT_EQ(_raised, (std::vector<Raised>{{"Change", "", -1, kCopy}})) << "no EventClear";
    ASSERT_EQ(_inventory->Count(), 2);
    const Inventory::ItemPtr copy = _inventory->Items()[0];
    EXPECT_NE(copy, gun) << "clones, not the same entries";
    EXPECT_EQ(copy->preset, pistol);
    EXPECT_EQ(copy->magazine, 4);
    EXPECT_EQ(copy->quantity, 1);
    EXPECT_EQ(copy->chance, 0.75f);
    EXPECT_EQ(copy->group, ThingGroup::Beta);
    EXPECT_FALSE(copy->isNew);
    EXPECT_EQ(_inventory->dropInterval, 0.4f);
    EXPECT_TRUE(_inventory->dropLoot);

    // Source and target are the same here. Emptying the target before reading the source would
    // lose both entries.
    _inventory->CopyFrom(*_inventory);
    EXPECT_EQ(_inventory->Count(), 2) << "a copy from itself keeps its entries";
}

TEST_F(InventoryTest, QuantitiesAreSummedByKindAndConsumable) {
    _inventory->Add(pistolAmmo, 18, 1.0f);
    _inventory->Add(shotgunAmmo, 8, 1.0f);
    _inventory->Add(pistolAmmoBox, 30, 1.0f);
    _inventory->Add(gold, 5, 1.0f);
    _inventory->Add(copper, 40, 1.0f);
    _inventory->Add(suit, 1, 1.0f);
    // Loose rounds and the box share a consumable kind, so 18 + 30 = 48. Without that kind the 8
    // shotgun rounds join in, for 56.
    EXPECT_EQ(_inventory->GetQuantityBy(ThingKind::Ammo, ConsumableKind::PistolAmmo), 48);
    EXPECT_EQ(_inventory->GetQuantityBy(ThingKind::Ammo), 56);
    EXPECT_EQ(_inventory->GetQuantityBy(ThingKind::Money), 45) << "whatever the coin kind";
    EXPECT_EQ(_inventory->GetQuantityBy(ThingKind::Helmet), 0);
    Inventory::ItemPtr found;
    EXPECT_TRUE(_inventory->GetByPreset(copper, found));
    EXPECT_EQ(found->quantity, 40);
    // A failed search also resets the output, which still held the copper entry, so no stale
    // pointer is left behind.
    EXPECT_FALSE(_inventory->GetByPreset(helmet, found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(InventoryTest, AMissingThingIsRefusedWithAWarning) {
    Platform::ScopedLogCapture log;
    Record(*_inventory);
    // A null preset is turned away before an entry is made or an event raised, and the result is
    // null or false.
    EXPECT_EQ(_inventory->Pickup(nullptr, 1), nullptr);
    EXPECT_EQ(_inventory->Give(nullptr, 1, 1.0f), nullptr);
    EXPECT_FALSE(_inventory->Take(nullptr, 1));
    EXPECT_TRUE(_raised.empty());
    EXPECT_EQ(_inventory->Count(), 0);
    EXPECT_TRUE(log.Contains("[Inventory] Pickup of no thing into `hero` skipped."));
}
