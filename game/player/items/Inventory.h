#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/KelEvent.h"
#include "game/core/data/ThingEnums.h"
#include "game/core/data/ThingPreset.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The things an object carries: the hero's weapons, armour, ammunition and money, a creature's or
/// a box's loot, a chest's contents. An ordered list of entries, each naming a `ThingPreset` with a
/// quantity. Entries are matched by the asset name of their preset, never by reference; every
/// lookup takes the first entry of that name. Each operation raises events so views can follow.
///
/// Entries are shared: the hero's `Equipment` holds entries of this list, and events hand out the
/// entry itself, which stays valid for whoever holds it after it has left the list.
class Inventory : public Platform::SceneComponent {
public:
    /// One entry of the list.
    struct Item {
        std::shared_ptr<ThingPreset> preset;
        int32_t magazine = 0; // rounds loaded in a gun; 0 for anything else
        int32_t quantity = 0; // how many; for money and ammunition the amount (never clamped)
        float chance = 0.0f;  // drop chance 0 to 1
        ThingGroup group = ThingGroup::None;
        bool isNew = false; // set when Pickup created the entry

        /// A new entry with the same preset, magazine, quantity, chance and group; not new.
        [[nodiscard]] std::shared_ptr<Item> Clone() const;

        static void Describe(Platform::TypeBuilder<Item>& aType);
    };
    using ItemPtr = std::shared_ptr<Item>;
    using ThingPtr = std::shared_ptr<ThingPreset>;

    enum class Action : int32_t { Pickup = 0, Give = 1, Take = 2, Add = 3, Remove = 4, Clear = 5, Copy = 6 };

    /// (inventory, entry).
    using ThingActionDelegate = Kelmont::KelEvent<Inventory&, const ItemPtr&>;
    /// (inventory, entry, old quantity, action); entry null and old quantity -1 for Clear and Copy.
    using ChangeDelegate = Kelmont::KelEvent<Inventory&, const ItemPtr&, int32_t, Action>;
    using ClearDelegate = Kelmont::KelEvent<Inventory&>;

    ThingActionDelegate EventPickup;
    ThingActionDelegate EventGive;
    ThingActionDelegate EventTake;
    ThingActionDelegate EventAdd;
    ThingActionDelegate EventRemove;
    ChangeDelegate EventChange;
    ClearDelegate EventClear;

    bool dropLoot = true;      // the holder drops its things when it is destroyed
    float dropInterval = 0.1f; // seconds between two dropped entries, >= 0

    /// The entries in order. Change them only through the operations below.
    [[nodiscard]] const std::vector<ItemPtr>& Items() const { return _items; }
    [[nodiscard]] int Count() const { return static_cast<int>(_items.size()); }

    /// A stackable thing already held gains the quantity; anything else goes through Add with chance
    /// 1 and is marked new. Raises EventPickup, then EventChange(Pickup).
    ItemPtr Pickup(const ThingPtr& aPreset, int32_t aQuantity);
    /// Merges into the entry of that name (its chance replaced) or appends one. Raises EventAdd,
    /// then EventChange(Add).
    ItemPtr Add(const ThingPtr& aPreset, int32_t aQuantity, float aChance);
    /// Stacks onto a held stackable thing or goes through Add. Raises EventGive, then EventChange(Give).
    ItemPtr Give(const ThingPtr& aPreset, int32_t aQuantity, float aChance);
    /// Removes the quantity when at least that much is held (EventTake, EventChange(Take) after the
    /// removal's own events); false and nothing raised otherwise.
    bool Take(const ThingPtr& aPreset, int32_t aQuantity);
    /// Removes money from the end of the list backwards; all of it when too little is held.
    void TakeMoney(int32_t aAmount);
    /// Lowers the quantity of the entry of that name (not clamped) and takes it out of the list at 0
    /// or below. Returns the entry, also when it left the list; null (and no event) when none.
    ItemPtr Remove(const ThingPtr& aPreset, int32_t aQuantity);
    /// As Remove on the entry at aIndex; nothing for an index outside the list.
    void RemoveAt(int aIndex, int32_t aQuantity);
    /// Empties the list; raises EventClear, then EventChange(null, -1, Clear).
    void Clear();
    /// Replaces the list with clones of aOther's entries and takes its drop interval (not
    /// `dropLoot`); raises only EventChange(null, -1, Copy).
    void CopyFrom(const Inventory& aOther);
    /// Takes that very entry out of the list without any event (a reload that used up its
    /// ammunition); false when it is not in the list.
    bool Detach(const Item* aItem);

    [[nodiscard]] ItemPtr GetByPreset(const ThingPreset* aPreset) const;
    [[nodiscard]] ItemPtr GetByPreset(const ThingPtr& aPreset) const { return GetByPreset(aPreset.get()); }
    bool GetByPreset(const ThingPtr& aPreset, ItemPtr& aItem) const {
        aItem = GetByPreset(aPreset);
        return aItem != nullptr;
    }
    [[nodiscard]] bool Contains(const ThingPtr& aPreset) const { return GetByPreset(aPreset) != nullptr; }
    /// The index of the first entry of that name; -1 when none.
    [[nodiscard]] int IndexOf(const ThingPreset* aPreset) const;
    /// Sum of the quantities of the entries of that kind.
    [[nodiscard]] int32_t GetQuantityBy(ThingKind aKind) const;
    /// The same, also requiring the preset's consumable kind.
    [[nodiscard]] int32_t GetQuantityBy(ThingKind aKind, ConsumableKind aConsumable) const;

    static void Describe(Platform::TypeBuilder<Inventory>& aType);

private:
    // The designer list as values: data files fill it and copies of the object get entries of their own.
    [[nodiscard]] std::vector<Item> ItemValues() const;
    void SetItemValues(std::vector<Item> aItems);
    [[nodiscard]] bool CheckPreset(const ThingPtr& aPreset, const char* aOperation) const;
    ItemPtr RemoveEntryAt(size_t aIndex, int32_t aQuantity);
    // Adds to a held entry, which takes the new chance; returns the quantity before.
    static int32_t Stack(Item& aItem, int32_t aQuantity, float aChance);

    std::vector<ItemPtr> _items;
};

inline const Platform::EnumInfo& DescribeEnum(Inventory::Action) {
    static const auto info = Platform::EnumInfo::Make<Inventory::Action>("InventoryAction", {
                                                                                                {"Pickup", Inventory::Action::Pickup},
                                                                                                {"Give", Inventory::Action::Give},
                                                                                                {"Take", Inventory::Action::Take},
                                                                                                {"Add", Inventory::Action::Add},
                                                                                                {"Remove", Inventory::Action::Remove},
                                                                                                {"Clear", Inventory::Action::Clear},
                                                                                                {"Copy", Inventory::Action::Copy},
                                                                                            });
    return info;
}

} // namespace Vexmire
