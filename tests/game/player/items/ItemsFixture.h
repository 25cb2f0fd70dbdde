/*
 * Builds item presets and a hero object carrying an inventory and an equipment, and turns the
 * events of both into plain values that tests can compare. SetUp attaches the two components; a
 * test then calls Record on the one it wants to watch, acts on it, and compares _raised with a
 * list of expected entries. Both Record overloads append to that same vector, so the order of
 * events across the two components is kept. Nothing is recorded until Record is called.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/FreshStateTest.h"
#include "game/core/data/ThingPreset.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"

namespace ItemsTest {

using Vexmire::ConsumableKind;
using Vexmire::ThingCategory;
using Vexmire::ThingKind;
using ThingPtr = std::shared_ptr<Vexmire::ThingPreset>;

// Makes a new preset on each call, so two with the same name are still different pointers. Left at
// its defaults it is a Misc thing that does not stack and has no consumable kind.
inline ThingPtr Thing(const std::string& aName, ThingKind aKind, ThingCategory aCategory = ThingCategory::Misc, bool aCanStack = false,
                      ConsumableKind aConsumable = ConsumableKind::None) {
    auto thing = std::make_shared<Vexmire::ThingPreset>();
    thing->SetName(aName);
    thing->kind = aKind;
    thing->category = aCategory;
    thing->canStack = aCanStack;
    thing->consumable.kind = aConsumable;
    return thing;
}

// The ammunition kind goes to fireWeapon.ammoKind, while consumable.kind stays None; an ammunition
// preset made by Thing carries its kind in consumable.kind instead.
inline ThingPtr Gun(const std::string& aName, ThingKind aKind, int aCapacity, ConsumableKind aAmmo) {
    ThingPtr gun = Thing(aName, aKind, ThingCategory::Weapon);
    gun->fireWeapon.magazineCapacity = aCapacity;
    gun->fireWeapon.ammoKind = aAmmo;
    return gun;
}

// One event of an inventory or an equipment, as the tests compare them.
struct Raised {
    std::string event;
    std::string thing; // the entry's preset name; "" for none
    int value = 0;     // EventChange: the old quantity; equipment events: the slot
    int action = -1;   // EventChange: the action
    friend bool operator==(const Raised&, const Raised&) = default;
};

// Lets gtest print a readable entry when a comparison fails; it has to stay in the namespace of
// Raised to be found by argument-dependent lookup.
inline std::ostream& operator<<(std::ostream& aOut, const Raised& aRaised) {
    return aOut << aRaised.event << "(" << aRaised.thing << ", " << aRaised.value << ", " << aRaised.action << ")";
}

// A hero object with an inventory and an equipment, and sample things.
class ItemsFixture : public ::Testing::FreshStateTest {
public:
    void SetUp() override {
        Platform::SceneObject& hero = Platform::SceneObject::Create("hero");
        _inventory = &hero.AddComponent<Vexmire::Inventory>();
        _equipment = &hero.AddComponent<Vexmire::Equipment>();
    }

    // Records every event of the inventory into _raised.
    void Record(Vexmire::Inventory& aInventory) {
        using Vexmire::Inventory;
        // An empty entry or one without a preset is recorded under an empty name instead of being
        // dereferenced.
        auto name = [](const Inventory::ItemPtr& aItem) { return aItem && aItem->preset ? aItem->preset->GetName() : std::string(); };
        // The returned handler runs after Record has returned, so it holds copies of aEvent and
        // name; only this outer lambda, used up inside Record, may capture by reference.
        auto simple = [&](const char* aEvent) {
            return [this, aEvent, name](Inventory&, const Inventory::ItemPtr& aItem) { _raised.push_back({aEvent, name(aItem)}); };
        };
        aInventory.EventPickup.Add(simple("Pickup"));
        aInventory.EventGive.Add(simple("Give"));
        aInventory.EventTake.Add(simple("Take"));
        aInventory.EventAdd.Add(simple("Add"));
        aInventory.EventRemove.Add(simple("Remove"));
        aInventory.EventClear.Add([this](Inventory&) { _raised.push_back({"Clear", ""}); });
        aInventory.EventChange.Add([this, name](Inventory&, const Inventory::ItemPtr& aItem, int32_t aOld, Inventory::Action aAction) {
            _raised.push_back({"Change", name(aItem), aOld, static_cast<int>(aAction)});
        });
    }
    void Record(Vexmire::Equipment& aEquipment) {
        using Vexmire::Equipment;
        // aEvent is a reference because the handler must be added to the component's own event,
        // not to a copy. The slot is stored in value as its number, and action stays -1.
        auto add = [this](Equipment::EquipBoxDelegate& aEvent, const char* aName) {
            aEvent.Add([this, aName](Equipment&, const Equipment::ItemPtr& aItem, Vexmire::EquipSlotKind aSlot) {
                _raised.push_back({aName, aItem && aItem->preset ? aItem->preset->GetName() : std::string(), static_cast<int>(aSlot)});
            });
        };
        add(aEquipment.EventEquip, "Equip");
        add(aEquipment.EventUnequip, "Unequip");
        add(aEquipment.EventChangeSlot, "ChangeSlot");
    }
    static int Change(Vexmire::Inventory::Action aAction) { return static_cast<int>(aAction); }

    Platform::TestHarness _harness;
    Vexmire::Inventory* _inventory = nullptr;
    Vexmire::Equipment* _equipment = nullptr;
    std::vector<Raised> _raised;

    ThingPtr pistol = Gun("pistol_01", ThingKind::Pistol, 6, ConsumableKind::PistolAmmo);
    ThingPtr shotgun = Gun("shotgun_01", ThingKind::Shotgun, 2, ConsumableKind::ShotgunAmmo);
    ThingPtr rifle = Gun("rifle_01", ThingKind::AssaultRifle, 30, ConsumableKind::AssaultRifleAmmo);
    ThingPtr knife = Thing("knife_01", ThingKind::Melee, ThingCategory::Weapon);
    ThingPtr suit = Thing("suit_01", ThingKind::Suit, ThingCategory::Suit);
    ThingPtr helmet = Thing("helmet_01", ThingKind::Helmet, ThingCategory::Helmet);
    ThingPtr grenade = Thing("grenade_01", ThingKind::Explosive, ThingCategory::Explosive, true);
    ThingPtr pistolAmmo = Thing("ammo_pistol", ThingKind::Ammo, ThingCategory::Misc, true, ConsumableKind::PistolAmmo);
    // Same kind and consumable as pistolAmmo under another name, which gives tests two distinct
    // presets of one ammunition kind.
    ThingPtr pistolAmmoBox = Thing("ammo_pistol_box", ThingKind::Ammo, ThingCategory::Misc, true, ConsumableKind::PistolAmmo);
    ThingPtr shotgunAmmo = Thing("ammo_shotgun", ThingKind::Ammo, ThingCategory::Misc, true, ConsumableKind::ShotgunAmmo);
    ThingPtr gold = Thing("coin_gold", ThingKind::Money, ThingCategory::Misc, true, ConsumableKind::GoldCoin);
    ThingPtr copper = Thing("coin_copper", ThingKind::Money, ThingCategory::Misc, true, ConsumableKind::CopperCoin);
};

} // namespace ItemsTest
