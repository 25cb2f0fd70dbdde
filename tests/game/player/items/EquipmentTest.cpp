/*
 * Checks how equipment slots take, give up and report inventory entries, and how a reload moves
 * rounds between two entries. Things enter the inventory first, and the same entry is then put in
 * a slot, so equipment and inventory share the entry and a change to its magazine shows in both.
 * Recording usually starts after the set-up, so the list of raised events holds what the tested
 * call did. Weapon queries go through the current slot, which starts at Weapon1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/items/EquipSlotKind.h"
#include "game/player/items/Equipment.h"
#include "platform/core/LogSink.h"
#include "tests/game/player/items/ItemsFixture.h"

using namespace Vexmire;
using ItemsTest::ItemsFixture;
using ItemsTest::Raised;

namespace {

class EquipmentTest : public ItemsFixture {};

// Raised events hold the slot as a plain number, so expected lists need this conversion.
constexpr int Slot(EquipSlotKind aKind) { return static_cast<int>(aKind); }

} // namespace

TEST_F(EquipmentTest, AFreshEquipmentHasEightSlotsWithTheLastTwoWeaponSlotsLocked) {
    EXPECT_EQ(_equipment->Count(), 8);
    EXPECT_EQ(_equipment->CurrentSlot(), EquipSlotKind::Weapon1);
    EXPECT_EQ(_equipment->CurrentWeapon(), nullptr);
    EXPECT_EQ(_equipment->AvailSlots(), 2);
    EXPECT_EQ(_equipment->GetCountOfWeaponSlots(), 2);
    const ThingCategory categories[] = {ThingCategory::Weapon, ThingCategory::Weapon, ThingCategory::Weapon, ThingCategory::Weapon,
                                        ThingCategory::Suit,   ThingCategory::Helmet, ThingCategory::Boots,  ThingCategory::Backpack};
    for (int i = 0; i < 8; ++i) {
        const Equipment::Slot* slot = _equipment->At(i);
        ASSERT_NE(slot, nullptr);
        // A slot's position in the list equals the number of its kind. Code that converts between
        // the two relies on this order.
        EXPECT_EQ(slot->kind, EquipSlotKindHelper::IntToKind(i));
        EXPECT_EQ(slot->category, categories[i]);
        EXPECT_EQ(slot->isLocked, i == 2 || i == 3) << i;
        EXPECT_EQ(slot->IsWeaponSlot(), i < 4);
    }
    // One past the last slot gives null, as does the kind None, so callers must check before they
    // read a slot.
    EXPECT_EQ(_equipment->At(8), nullptr);
    EXPECT_EQ(_equipment->GetSlot(EquipSlotKind::None), nullptr);
    EXPECT_EQ(_equipment->GetThingPreset(EquipSlotKind::None), nullptr);
    EXPECT_EQ(_equipment->GetInventory(), _inventory);
    _equipment->UnlockNextWeaponSlot();
    EXPECT_FALSE(_equipment->At(2)->isLocked);
    EXPECT_TRUE(_equipment->At(3)->isLocked);
    _equipment->UnlockNextWeaponSlot();
    _equipment->UnlockNextWeaponSlot(); // none left: nothing
    EXPECT_EQ(_equipment->AvailSlots(), 4);
}

TEST_F(EquipmentTest, WithBothFreeWeaponSlotsTakenAnotherGunIsRefusedSilently) {
    // Weapon1 and Weapon2 start unlocked, so the pistol and the shotgun fill what is free, in that
    // order.
    EXPECT_TRUE(_equipment->EquipToEmptySlot(_inventory->Add(pistol, 1, 1.0f)));
    EXPECT_TRUE(_equipment->EquipToEmptySlot(_inventory->Add(shotgun, 1, 1.0f)));
    Record(*_equipment);
    // The rifle still enters the inventory here; the refusal concerns the slot alone. That is why
    // it can be fetched by preset further down and equipped once Weapon3 is open.
    EXPECT_FALSE(_equipment->EquipToEmptySlot(_inventory->Add(rifle, 1, 1.0f)));
    EXPECT_TRUE(_raised.empty());
    EXPECT_EQ(_equipment->GetKindOfEquippedSlot(shotgun.get()), EquipSlotKind::Weapon2);
    EXPECT_EQ(_equipment->GetKindOfEquippedSlot(rifle.get()), EquipSlotKind::None);

    _equipment->UnlockWeaponSlot(EquipSlotKind::Weapon3);
    EXPECT_TRUE(_equipment->EquipToEmptySlot(_inventory->GetByPreset(rifle)));
    EXPECT_TRUE(_equipment->IsEquipped(EquipSlotKind::Weapon3, rifle.get()));
}

TEST_F(EquipmentTest, OtherThingsGoToTheSlotOfTheirCategoryOrNowhere) {
    struct Case {
        ItemsTest::ThingPtr thing;
        bool equipped;
        EquipSlotKind slot;
    };
    // All cases share one equipment, so their order counts: the second helmet is refused because
    // the first still fills the slot.
    const Case cases[] = {
        {suit, true, EquipSlotKind::Suit},
        {helmet, true, EquipSlotKind::Helmet},
        {ItemsTest::Thing("helmet_02", ThingKind::Helmet, ThingCategory::Helmet), false, EquipSlotKind::None}, // the slot is taken
        {grenade, false, EquipSlotKind::None},                                                                 // no slot takes explosives
        {pistolAmmo, false, EquipSlotKind::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_equipment->EquipToEmptySlot(_inventory->Add(c.thing, 1, 1.0f)), c.equipped) << c.thing->GetName();
        EXPECT_EQ(_equipment->GetKindOfEquippedSlot(c.thing.get()), c.slot) << c.thing->GetName();
    }
    // Asks by category without equipping. No gun was equipped in this test, so the rifle is given
    // Weapon1.
    EXPECT_EQ(_equipment->GetSlotKindFor(*grenade), EquipSlotKind::None);
    EXPECT_FALSE(_equipment->IsEquippable(*pistolAmmo));
    EXPECT_EQ(_equipment->GetSlotKindFor(*rifle), EquipSlotKind::Weapon1);
}

TEST_F(EquipmentTest, EquipToUnequipsTheOldThingFirstAndTheCurrentThingIsSetBeforeEquip) {
    const Inventory::ItemPtr a = _inventory->Add(pistol, 1, 1.0f);
    const Inventory::ItemPtr b = _inventory->Add(knife, 1, 1.0f);
    _equipment->EquipTo(EquipSlotKind::Weapon1, a);
    EXPECT_TRUE(_equipment->HasWeapon());
    Record(*_equipment);
    Inventory::ItemPtr currentAtEquip;
    // The handler reads the equipment while the event is being raised. By then the knife must
    // already be the current weapon, so that listeners see the new state and not the pistol.
    _equipment->EventEquip.Add([&](Equipment& aEquipment, const Inventory::ItemPtr&, EquipSlotKind) {
        currentAtEquip = aEquipment.CurrentWeapon();
        EXPECT_TRUE(aEquipment.HasMelee());
        EXPECT_FALSE(aEquipment.HasWeapon());
    });
    _equipment->EquipTo(EquipSlotKind::Weapon1, b);
    // EquipTo replaces what is in a filled slot, unlike EquipToEmptySlot, and tells listeners
    // about the old thing before the new one.
    EXPECT_EQ(_raised, (std::vector<Raised>{{"Unequip", "pistol_01", Slot(EquipSlotKind::Weapon1)},
                                            {"Equip", "knife_01", Slot(EquipSlotKind::Weapon1)}}));
    // Also proves that the handler ran, since the pointer would otherwise still be null.
    EXPECT_EQ(currentAtEquip, b);
}

TEST_F(EquipmentTest, SelectingSlotsRaisesOnlyRealChanges) {
    // The shotgun goes into Weapon2 while Weapon1 stays selected, so there is no weapon in hand
    // until the slot changes.
    _equipment->EquipTo(EquipSlotKind::Weapon2, _inventory->Add(shotgun, 1, 1.0f));
    Record(*_equipment);
    _equipment->SetCurrentSlot(EquipSlotKind::Weapon1);
    EXPECT_TRUE(_raised.empty()) << "the current slot again raises nothing";
    _equipment->SetCurrentSlot(EquipSlotKind::Weapon2);
    EXPECT_TRUE(_equipment->HasWeapon());
    _equipment->SetCurrentSlot(EquipSlotKind::Weapon3); // locked and empty: accepted
    EXPECT_EQ(_equipment->CurrentWeapon(), nullptr);
    EXPECT_FALSE(_equipment->HasWeapon());
    EXPECT_FALSE(_equipment->HasMelee());
    // The event names the thing in the newly selected slot, with an empty name when that slot
    // holds nothing.
    EXPECT_EQ(_raised, (std::vector<Raised>{{"ChangeSlot", "shotgun_01", Slot(EquipSlotKind::Weapon2)},
                                            {"ChangeSlot", "", Slot(EquipSlotKind::Weapon3)}}));
    EXPECT_EQ(_equipment->CurrentIndex(), 2);
}

TEST_F(EquipmentTest, ASlotKindNamingNoSlotChangesNothingWithAWarning) {
    Platform::ScopedLogCapture log;
    _equipment->EquipTo(EquipSlotKind::Weapon1, _inventory->Add(pistol, 1, 1.0f));
    Record(*_equipment);
    _equipment->EquipTo(EquipSlotKind::None, _inventory->Add(knife, 1, 1.0f));
    _equipment->UnequipFrom(EquipSlotKind::None);
    _equipment->SetCurrentSlot(EquipSlotKind::None);
    // A value without a name is reported by its number, and the warning adds which slot stays
    // selected.
    _equipment->SetCurrentSlot(static_cast<EquipSlotKind>(42));
    EXPECT_TRUE(_raised.empty());
    // One warning comes from each of the three calls with None: equip, unequip and select.
    EXPECT_EQ(log.Count("[Equipment] Slot `None` not found!"), 3);
    EXPECT_TRUE(log.Contains("Slot `42` not found! The current slot stays `Weapon1`."));
    EXPECT_EQ(_equipment->CurrentSlot(), EquipSlotKind::Weapon1);
    EXPECT_EQ(_equipment->CurrentWeapon()->preset, pistol);
}

TEST_F(EquipmentTest, UnequipAndClearRaiseUnequipForFilledSlotsOnly) {
    _equipment->EquipTo(EquipSlotKind::Weapon1, _inventory->Add(pistol, 1, 1.0f));
    _equipment->EquipTo(EquipSlotKind::Suit, _inventory->Add(suit, 1, 1.0f));
    _equipment->EquipTo(EquipSlotKind::Helmet, _inventory->Add(helmet, 1, 1.0f));
    Record(*_equipment);
    // Weapon2 is empty, so this call leaves no trace in the recorded list.
    _equipment->UnequipFrom(EquipSlotKind::Weapon2);
    _equipment->UnequipFrom(EquipSlotKind::Suit);
    // Clears in slot order, so the pistol in Weapon1 comes before the helmet. The suit was taken
    // off just above and is not reported twice.
    _equipment->Clear();
    EXPECT_EQ(_raised, (std::vector<Raised>{{"Unequip", "suit_01", Slot(EquipSlotKind::Suit)},
                                            {"Unequip", "pistol_01", Slot(EquipSlotKind::Weapon1)},
                                            {"Unequip", "helmet_01", Slot(EquipSlotKind::Helmet)}}));
    EXPECT_EQ(_equipment->CurrentWeapon(), nullptr);
    EXPECT_FALSE(_equipment->HasWeapon());
    EXPECT_EQ(_inventory->Count(), 3) << "unequipped things stay in the inventory";
}

TEST_F(EquipmentTest, ReloadMovesRoundsFromTheFirstMatchingSupplyAtOnce) {
    struct Case {
        int magazine, supply;
        int expectedMagazine, expectedSupply; // -1: the entry left the list
    };
    // The pistol holds 6, and a reload moves the smaller of free room and supply. With 2 loaded
    // and 18 in supply, 4 move: 6 loaded, 14 left. With 2 and 3, all 3 move, and the emptied entry
    // leaves the list. A full magazine moves nothing. An entry that starts at 0 is removed
    // although no round moved.
    const Case cases[] = {{2, 3, 5, -1}, {2, 18, 6, 14}, {0, 6, 6, -1}, {6, 5, 6, 5}, {0, 0, 0, -1}};
    for (const Case& c : cases) {
        // A new hero for each case, so no rounds or equipped guns carry over from the one before.
        Platform::SceneObject& hero = Platform::SceneObject::Create("hero");
        Inventory& inventory = hero.AddComponent<Inventory>();
        Equipment& equipment = hero.AddComponent<Equipment>();
        // Other ammunition first and the gun second put the matching rounds at index 2, so the
        // index check below proves that the search skips what does not fit.
        inventory.Add(shotgunAmmo, 10, 1.0f);
        const Inventory::ItemPtr gun = inventory.Add(pistol, 1, 1.0f);
        gun->magazine = c.magazine;
        const Inventory::ItemPtr ammo = inventory.Add(pistolAmmo, c.supply, 1.0f);
        // The box also holds pistol rounds but stands later in the list. Its 50 must not count
        // towards the supply, nor top up the magazine when the first entry runs short.
        inventory.Add(pistolAmmoBox, 50, 1.0f);
        equipment.EquipTo(EquipSlotKind::Weapon1, gun);
        ASSERT_TRUE(equipment.HasWeapon());
        EXPECT_EQ(equipment.GetAmmoIndex(*pistol), 2);
        EXPECT_EQ(equipment.GetSupply(), c.supply) << "only the first matching entry";
        EXPECT_EQ(equipment.GetAmmoKind(), ConsumableKind::PistolAmmo);
        EXPECT_EQ(equipment.GetMagazineSize(), 6);
        Record(inventory);
        // The list is shared by all cases, so it is emptied before the call under test.
        _raised.clear();
        // Works on the entries directly, so a listener to the inventory does not learn of the new
        // quantity, nor of an entry that left the list.
        equipment.ReloadWeapon();
        EXPECT_TRUE(_raised.empty()) << "a reload raises no inventory event";
        EXPECT_EQ(gun->magazine, c.expectedMagazine) << c.magazine << " + " << c.supply;
        if (c.expectedSupply < 0) {
            EXPECT_FALSE(inventory.Contains(pistolAmmo)) << c.magazine << " + " << c.supply;
        } else {
            EXPECT_EQ(ammo->quantity, c.expectedSupply);
        }
        EXPECT_EQ(equipment.IsMagazineFull(), c.expectedMagazine == 6);
    }
}

TEST_F(EquipmentTest, ReloadWithoutAGunOrASupplyDoesNothing) {
    const Inventory::ItemPtr gun = _inventory->Add(pistol, 1, 1.0f);
    // No slot is filled yet, so this must return without touching a weapon.
    _equipment->ReloadWeapon(); // nothing in the hands
    _equipment->EquipTo(EquipSlotKind::Weapon1, gun);
    // Shotgun rounds do not fit the pistol: the index is -1, the supply 0, and the reload leaves
    // both gun and rounds as they were.
    _inventory->Add(shotgunAmmo, 10, 1.0f);
    EXPECT_EQ(_equipment->GetAmmoIndex(*pistol), -1);
    EXPECT_EQ(_equipment->GetSupply(), 0);
    _equipment->ReloadWeapon();
    EXPECT_EQ(gun->magazine, 0);
    EXPECT_EQ(_inventory->GetByPreset(shotgunAmmo)->quantity, 10);
}

TEST_F(EquipmentTest, SlotNamesAreExactAndOutOfRangeValuesHaveNone) {
    struct Case {
        const char* text;
        EquipSlotKind kind;
    };
    // Matching is exact in case and spaces. Unknown text gives None just as the text "None" does,
    // so the result cannot tell the two apart.
    const Case cases[] = {{"Weapon1", EquipSlotKind::Weapon1}, {"Backpack", EquipSlotKind::Backpack}, {"Suit", EquipSlotKind::Suit},
                          {"weapon1", EquipSlotKind::None},    {"SUIT", EquipSlotKind::None},         {"None", EquipSlotKind::None},
                          {"", EquipSlotKind::None},           {"Weapon1 ", EquipSlotKind::None}};
    for (const Case& c : cases)
        EXPECT_EQ(EquipSlotKindHelper::StrToKind(c.text), c.kind) << c.text;
    // Numbers 0 to 8 survive the way to a kind, to its name and back.
    for (int i = 0; i <= 8; ++i) {
        const EquipSlotKind kind = EquipSlotKindHelper::IntToKind(i);
        EXPECT_EQ(static_cast<int>(kind), i);
        EXPECT_EQ(EquipSlotKindHelper::StrToKind(EquipSlotKindHelper::KindToStr(kind)), kind);
    }
    EXPECT_STREQ(EquipSlotKindHelper::KindToStr(EquipSlotKind::None), "None");
    // A number without a name gives null here, while IntToKind turns such a number into None. Code
    // that prints a kind must allow for the null.
    EXPECT_EQ(EquipSlotKindHelper::KindToStr(static_cast<EquipSlotKind>(9)), nullptr);
    EXPECT_EQ(EquipSlotKindHelper::IntToKind(-1), EquipSlotKind::None);
    EXPECT_EQ(EquipSlotKindHelper::IntToKind(9), EquipSlotKind::None);
}
