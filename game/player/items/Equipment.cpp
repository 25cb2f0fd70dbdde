/*
 * Keeps the equipment slots and the current one among them, and loads the current gun from the
 * inventory's ammunition. Code that replaces a slot's item calls UpdateCurrent(), which caches the
 * current item and whether it is a melee weapon or a gun. The magazine and ammunition methods rely
 * on that cache instead of checking the item again, so an item changed without the refresh would
 * leave them working on the old one. The inventory is looked up on waking; without it no
 * ammunition is found.
 */
#include "game/player/items/Equipment.h"

#include <algorithm>
#include <string>

#include "framework/log/K.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::Equipment)

namespace Vexmire {

namespace {

// A kind outside the name table appears in warnings as its number.
std::string KindName(EquipSlotKind aKind) {
    const char* name = EquipSlotKindHelper::KindToStr(aKind);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int32_t>(aKind));
}

bool IsSlotIndex(int aIndex) { return aIndex >= 0 && aIndex < Equipment::kSlotCount; }

} // namespace

Equipment::Equipment() {
    static constexpr ThingCategory categories[kSlotCount] = {ThingCategory::Weapon, ThingCategory::Weapon,  ThingCategory::Weapon,
                                                             ThingCategory::Weapon, ThingCategory::Suit,    ThingCategory::Helmet,
                                                             ThingCategory::Boots,  ThingCategory::Backpack};
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& slot = _slots[static_cast<size_t>(i)];
        // The index doubles as the kind, so slot 4 is `Suit`; SetCurrentSlot() relies on this when
        // it indexes the slots by kind.
        slot.kind = EquipSlotKindHelper::IntToKind(i);
        slot.category = categories[i];
        slot.isLocked = slot.kind == EquipSlotKind::Weapon3 || slot.kind == EquipSlotKind::Weapon4;
    }
}

void Equipment::OnWake() { _inventory = GetComponent<Inventory>(); }

void Equipment::WarnMissing(EquipSlotKind aKind) const {
    Kelmont::K::Warning("[Equipment] Slot `" + KindName(aKind) + "` not found!", {}, this);
}

Equipment& Equipment::SetCurrentSlot(EquipSlotKind aSlot) {
    if (aSlot == _currentSlot)
        return *this;
    if (!IsSlotIndex(static_cast<int>(aSlot))) {
        Kelmont::K::Warning(
            "[Equipment] Slot `" + KindName(aSlot) + "` not found! The current slot stays `" + KindName(_currentSlot) + "`.", {}, this);
        return *this;
    }
    _currentSlot = aSlot;
    // Refreshed before the event, so handlers that ask about the current weapon see the new slot.
    UpdateCurrent();
    EventChangeSlot.Invoke(*this, _slots[static_cast<size_t>(aSlot)].item, aSlot);
    return *this;
}

void Equipment::UpdateCurrent() {
    // Cleared first, so an empty slot or an item without a preset leaves both flags false.
    _hasMelee = false;
    _hasWeapon = false;
    _currentWeapon = _slots[static_cast<size_t>(_currentSlot)].item;
    if (_currentWeapon != nullptr && _currentWeapon->preset != nullptr) {
        const ThingKind kind = _currentWeapon->preset->kind;
        _hasMelee = kind == ThingKind::Melee;
        _hasWeapon = ThingPreset::IsGun(kind);
    }
}

int Equipment::AvailSlots() const {
    return static_cast<int>(std::count_if(_slots.begin(), _slots.end(),
                                          [](const Slot& aSlot) { return !aSlot.isLocked && aSlot.category == ThingCategory::Weapon; }));
}

int Equipment::GetCountOfWeaponSlots() const {
    return static_cast<int>(
        std::count_if(_slots.begin(), _slots.end(), [](const Slot& aSlot) { return !aSlot.isLocked && aSlot.IsWeaponSlot(); }));
}

const Equipment::Slot* Equipment::At(int aIndex) const { return IsSlotIndex(aIndex) ? &_slots[static_cast<size_t>(aIndex)] : nullptr; }

Equipment& Equipment::SetAt(int aIndex, const Slot& aSlot) {
    if (IsSlotIndex(aIndex)) {
        // Replaces kind, category and lock along with the item and raises no events. FindSlot()
        // searches by the stored kind while the current slot is taken by index, so the caller must
        // keep the two equal.
        _slots[static_cast<size_t>(aIndex)] = aSlot;
        UpdateCurrent();
    }
    return *this;
}

Equipment::Slot* Equipment::FindSlot(EquipSlotKind aKind) {
    for (Slot& slot : _slots) {
        if (slot.kind == aKind)
            return &slot;
    }
    return nullptr;
}

const Equipment::Slot* Equipment::GetSlot(EquipSlotKind aKind) const { return const_cast<Equipment*>(this)->FindSlot(aKind); }

// Tests neither lock nor category; EquipToEmptySlot() does that before it calls this.
void Equipment::EquipTo(EquipSlotKind aKind, const ItemPtr& aItem) {
    Slot* slot = FindSlot(aKind);
    if (slot == nullptr) {
        WarnMissing(aKind);
        return;
    }
    if (!slot->IsEmpty()) {
        // The extra pointer keeps the old item alive even if a handler changes the slot. The slot
        // still holds the item during this event, whereas UnequipFrom() empties it first.
        const ItemPtr previous = slot->item;
        EventUnequip.Invoke(*this, previous, aKind);
    }
    slot->item = aItem;
    UpdateCurrent();
    EventEquip.Invoke(*this, aItem, aKind);
}

bool Equipment::EquipToEmptySlot(const ItemPtr& aItem) {
    if (aItem == nullptr || aItem->preset == nullptr)
        return false;
    const ThingCategory category = aItem->preset->category;
    if (category == ThingCategory::Weapon) {
        // IsSlotEmpty() is false for a locked slot, so with `Weapon1` filled and `Weapon3` and
        // `Weapon4` locked, only `Weapon2` can take the item.
        for (const EquipSlotKind kind : WeaponSlots) {
            if (IsSlotEmpty(kind)) {
                EquipTo(kind, aItem);
                return true;
            }
        }
        return false;
    }
    for (const Slot& slot : _slots) {
        if (slot.IsWeaponSlot() || slot.category != category)
            continue;
        // The first slot of the category decides: when it is locked or full, the item is refused
        // rather than swapped in.
        if (slot.isLocked || !slot.IsEmpty())
            return false;
        EquipTo(slot.kind, aItem);
        return true;
    }
    return false; // Misc and Explosive: no slot takes them
}

void Equipment::UnequipFrom(EquipSlotKind aKind) {
    Slot* slot = FindSlot(aKind);
    if (slot == nullptr) {
        WarnMissing(aKind);
        return;
    }
    // Moved out so the item outlives the emptied slot and can be handed to the event once the
    // current weapon is refreshed.
    const ItemPtr item = std::move(slot->item);
    slot->item.reset();
    UpdateCurrent();
    if (item != nullptr)
        EventUnequip.Invoke(*this, item, aKind);
}

void Equipment::Clear() {
    for (Slot& slot : _slots) {
        const ItemPtr item = std::move(slot.item);
        slot.item.reset();
        // Refreshed for each slot before its event, so a handler does not find the removed item
        // still cached as the current weapon.
        UpdateCurrent();
        if (item != nullptr)
            EventUnequip.Invoke(*this, item, slot.kind);
    }
}

void Equipment::UnlockWeaponSlot(EquipSlotKind aKind) {
    if (Slot* slot = FindSlot(aKind))
        slot->isLocked = false;
}

void Equipment::UnlockNextWeaponSlot() {
    // Goes in slot order: from the starting state the first call opens `Weapon3`, the second
    // `Weapon4`, and a third changes nothing.
    for (Slot& slot : _slots) {
        if (slot.isLocked) {
            slot.isLocked = false;
            return;
        }
    }
}

bool Equipment::IsSlotEmpty(EquipSlotKind aKind) const {
    const Slot* slot = GetSlot(aKind);
    return slot != nullptr && !slot->isLocked && slot->IsEmpty();
}

EquipSlotKind Equipment::GetSlotKindFor(const ThingPreset& aThing) const {
    // Goes by category alone, ignoring locks and contents, so with the starting layout a weapon
    // gives `Weapon1` even when that slot is full.
    for (const Slot& slot : _slots) {
        if (slot.category == aThing.category)
            return slot.kind;
    }
    return EquipSlotKind::None;
}

EquipSlotKind Equipment::GetKindOfEquippedSlot(const ThingPreset* aThing) const {
    for (const Slot& slot : _slots) {
        // Presets are compared by address, so an equal one held in another object does not match.
        if (!slot.IsEmpty() && aThing != nullptr && slot.item->preset.get() == aThing)
            return slot.kind;
    }
    return EquipSlotKind::None;
}

bool Equipment::IsEquipped(EquipSlotKind aKind, const ThingPreset* aThing) const {
    const Slot* slot = GetSlot(aKind);
    return slot != nullptr && !slot->IsEmpty() && aThing != nullptr && slot->item->preset.get() == aThing;
}

const ThingPreset* Equipment::GetThingPreset(EquipSlotKind aKind) const {
    const Slot* slot = GetSlot(aKind);
    return slot != nullptr && !slot->IsEmpty() ? slot->item->preset.get() : nullptr;
}

// `_hasWeapon` is set only for an item with a preset, so the flag alone guards these reads.
ConsumableKind Equipment::GetAmmoKind() const { return _hasWeapon ? _currentWeapon->preset->fireWeapon.ammoKind : ConsumableKind::None; }

int Equipment::GetMagazineSize() const { return _hasWeapon ? _currentWeapon->preset->fireWeapon.magazineCapacity : 0; }

bool Equipment::IsMagazineFull() const { return _hasWeapon && _currentWeapon->magazine == GetMagazineSize(); }

int Equipment::GetAmmoIndex(const ThingPreset& aWeapon) const {
    const Inventory* inventory = _inventory.Get();
    if (inventory == nullptr)
        return -1;
    const auto& items = inventory->Items();
    // The first matching stack wins; supply and reloading use that stack alone, even when others
    // hold the same ammunition.
    for (size_t i = 0; i < items.size(); ++i) {
        const ThingPreset* preset = items[i]->preset.get();
        if (preset != nullptr && preset->kind == ThingKind::Ammo && preset->consumable.kind == aWeapon.fireWeapon.ammoKind) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Equipment::GetSupply() const {
    if (!_hasWeapon)
        return 0;
    const int index = GetAmmoIndex(*_currentWeapon->preset);
    // An index of 0 or more also proves there is an inventory, since GetAmmoIndex() gives -1
    // without one.
    return index < 0 ? 0 : _inventory->Items()[static_cast<size_t>(index)]->quantity;
}

void Equipment::ReloadWeapon() {
    if (!_hasWeapon)
        return;
    const int index = GetAmmoIndex(*_currentWeapon->preset);
    if (index < 0)
        return;
    const ItemPtr ammo = _inventory->Items()[static_cast<size_t>(index)];
    const int need = _currentWeapon->preset->fireWeapon.magazineCapacity - _currentWeapon->magazine;
    const int supply = ammo->quantity;
    // Takes what the stack can give: a capacity of 30 with 12 loaded needs 18, so a stack of 50
    // drops to 32 and the magazine fills, while a stack of 10 empties and leaves 22 loaded.
    ammo->quantity = supply >= need ? supply - need : 0;
    _currentWeapon->magazine += std::min(supply, need);
    // Detaching a used-up stack lets the next search reach another stack of the same kind.
    if (ammo->quantity <= 0)
        _inventory->Detach(ammo.get());
}

void Equipment::Describe(Platform::TypeBuilder<Equipment>& aType) { aType.Base<Platform::SceneComponent>().Name("Equipment"); }

} // namespace Vexmire
