#pragma once
#include <array>
#include <string>

#include "framework/core/KelEvent.h"
#include "game/core/data/ThingEnums.h"
#include "game/player/items/EquipSlotKind.h"
#include "game/player/items/Inventory.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The hero's eight slots: four weapon slots, the suit, the helmet, the boots and the backpack.
/// A slot holds an entry of the `Inventory` on the same object (never a copy). The current slot is
/// the thing in the hands; `ReloadWeapon` moves ammunition from the inventory into the current
/// gun. `Weapon3` and `Weapon4` start locked: `EquipToEmptySlot` skips them until unlocked.
class Equipment : public Platform::SceneComponent {
public:
    using ItemPtr = Inventory::ItemPtr;

    struct Slot {
        EquipSlotKind kind = EquipSlotKind::None;
        ThingCategory category = ThingCategory::Misc; // the category of thing the slot takes
        ItemPtr item;                                 // the equipped entry; null when empty
        bool isLocked = false;                        // takes nothing through EquipToEmptySlot

        [[nodiscard]] bool IsEmpty() const { return item == nullptr; }
        [[nodiscard]] bool IsWeaponSlot() const {
            return kind == EquipSlotKind::Weapon1 || kind == EquipSlotKind::Weapon2 || kind == EquipSlotKind::Weapon3 ||
                   kind == EquipSlotKind::Weapon4;
        }
    };

    /// (equipment, entry, slot kind).
    using EquipBoxDelegate = Kelmont::KelEvent<Equipment&, const ItemPtr&, EquipSlotKind>;

    static constexpr int kSlotCount = 8;
    /// The order in which weapon slots are filled.
    static constexpr std::array<EquipSlotKind, 4> WeaponSlots = {EquipSlotKind::Weapon1, EquipSlotKind::Weapon2, EquipSlotKind::Weapon3,
                                                                 EquipSlotKind::Weapon4};

    EquipBoxDelegate EventEquip;      // a thing entered a slot
    EquipBoxDelegate EventUnequip;    // a thing left a slot
    EquipBoxDelegate EventChangeSlot; // the current slot changed

    Equipment();

    [[nodiscard]] EquipSlotKind CurrentSlot() const { return _currentSlot; }
    /// Nothing when aSlot is already current. Locked and empty slots are accepted; a kind that names
    /// no slot (None, from a damaged save) keeps the current slot with a warning.
    Equipment& SetCurrentSlot(EquipSlotKind aSlot);
    [[nodiscard]] int CurrentIndex() const { return static_cast<int>(_currentSlot); }
    [[nodiscard]] int Count() const { return kSlotCount; }
    /// Unlocked slots of category Weapon (2 to 4).
    [[nodiscard]] int AvailSlots() const;
    /// Unlocked slots of the kinds Weapon1 to Weapon4.
    [[nodiscard]] int GetCountOfWeaponSlots() const;
    /// The slot at that index (= its kind's value); nullptr outside 0 to 7. Valid as long as the component.
    [[nodiscard]] const Slot* At(int aIndex) const;
    /// Replaces the slot at that index; nothing outside 0 to 7.
    Equipment& SetAt(int aIndex, const Slot& aSlot);

    /// Puts the entry into that slot, whatever its lock and category; EventUnequip of what was there
    /// first, then EventEquip. A kind that names no slot: the warning "Slot `…` not found!".
    void EquipTo(EquipSlotKind aKind, const ItemPtr& aItem);
    /// Into the first free unlocked slot of the entry's category (weapon slots in `WeaponSlots`
    /// order); false and nothing raised when there is none.
    bool EquipToEmptySlot(const ItemPtr& aItem);
    void UnequipFrom(EquipSlotKind aKind);
    /// Empties every slot in table order, each with its EventUnequip.
    void Clear();
    void UnlockWeaponSlot(EquipSlotKind aKind);
    /// Unlocks the first locked slot in table order; nothing when none is locked.
    void UnlockNextWeaponSlot();

    /// The slot exists, is unlocked and holds nothing.
    [[nodiscard]] bool IsSlotEmpty(EquipSlotKind aKind) const;
    [[nodiscard]] bool IsEquippable(const ThingPreset& aThing) const { return GetSlotKindFor(aThing) != EquipSlotKind::None; }
    /// The first slot whose category is the thing's; None when none.
    [[nodiscard]] EquipSlotKind GetSlotKindFor(const ThingPreset& aThing) const;
    /// The first slot holding that very preset; None when none (empty slots never match).
    [[nodiscard]] EquipSlotKind GetKindOfEquippedSlot(const ThingPreset* aThing) const;
    [[nodiscard]] bool IsEquippedAnySlot(const ThingPreset* aThing) const { return GetKindOfEquippedSlot(aThing) != EquipSlotKind::None; }
    [[nodiscard]] bool IsEquipped(EquipSlotKind aKind, const ThingPreset* aThing) const;
    /// nullptr for a kind that names no slot.
    [[nodiscard]] const Slot* GetSlot(EquipSlotKind aKind) const;
    [[nodiscard]] const ThingPreset* GetThingPreset(EquipSlotKind aKind) const;

    /// The current thing is of kind Melee.
    [[nodiscard]] bool HasMelee() const { return _hasMelee; }
    /// The current thing is a gun (kinds Pistol to PlasmaGun).
    [[nodiscard]] bool HasWeapon() const { return _hasWeapon; }
    /// The entry in the current slot, or null.
    [[nodiscard]] const ItemPtr& CurrentWeapon() const { return _currentWeapon; }

    // Need a current gun (`HasWeapon`); without one they answer None, 0, false, 0 and do nothing.
    [[nodiscard]] ConsumableKind GetAmmoKind() const;
    [[nodiscard]] int GetMagazineSize() const;
    [[nodiscard]] bool IsMagazineFull() const;
    /// The index in the inventory of the first Ammo entry whose consumable kind is the weapon's
    /// ammunition kind; -1 when none.
    [[nodiscard]] int GetAmmoIndex(const ThingPreset& aWeapon) const;
    /// The quantity of that entry for the current gun; 0 when none.
    [[nodiscard]] int GetSupply() const;
    /// Loads the current gun from that entry at once; an entry used up leaves the inventory's list.
    /// Raises no event.
    void ReloadWeapon();

    /// The inventory of the same object (taken when the object wakes); nullptr without one.
    [[nodiscard]] Inventory* GetInventory() const { return _inventory.Get(); }

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<Equipment>& aType);

private:
    [[nodiscard]] Slot* FindSlot(EquipSlotKind aKind);
    void UpdateCurrent();
    void WarnMissing(EquipSlotKind aKind) const;

    Platform::Ref<Inventory> _inventory;
    EquipSlotKind _currentSlot = EquipSlotKind::Weapon1;
    std::array<Slot, kSlotCount> _slots;
    ItemPtr _currentWeapon;
    bool _hasMelee = false;
    bool _hasWeapon = false;
};

} // namespace Vexmire
