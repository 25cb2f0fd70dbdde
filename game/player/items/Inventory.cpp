/*
 * Keeps an ordered list of shared entries and reports changes to it through events. Pickup, Give
 * and Add put quantities in, and of these only Add appends an entry; Take, TakeMoney, Remove and
 * RemoveAt lower quantities through RemoveEntryAt. Lookups by preset go through IndexOf, so one
 * name rule decides which entry is hit. When one operation runs another, the inner events come
 * first, and listeners hear of one change twice, for instance as Add and then as Give. A list
 * entry is never null, but its preset can be, so code reading it tests it first.
 */
#include "game/player/items/Inventory.h"

#include <string>

#include "framework/log/K.h"
#include "platform/scene/SceneObject.h"

PLATFORM_REGISTER_TYPE(Vexmire::Inventory)

namespace Vexmire {

namespace {

// Two nulls do not match, so a lookup with a null preset finds nothing instead of hitting an entry
// whose own preset is null.
bool SameThing(const ThingPreset* aA, const ThingPreset* aB) { return aA != nullptr && aB != nullptr && aA->GetName() == aB->GetName(); }

} // namespace

// The preset is shared with the source, while the numbers are separate: later changes to one
// entry's quantity do not reach the other.
std::shared_ptr<Inventory::Item> Inventory::Item::Clone() const {
    auto copy = std::make_shared<Item>();
    copy->preset = preset;
    copy->magazine = magazine;
    copy->quantity = quantity;
    copy->chance = chance;
    copy->group = group;
    return copy;
}

void Inventory::Item::Describe(Platform::TypeBuilder<Item>& aType) {
    aType.Name("InventoryItem");
    aType.Field("preset", &Item::preset).Serialized();
    aType.Field("magazine", &Item::magazine).Serialized();
    aType.Field("quantity", &Item::quantity).Serialized();
    aType.Field("chance", &Item::chance).Serialized();
    aType.Field("group", &Item::group).Serialized();
}

// A null preset (a reference that did not load) cannot name an entry: the operation is skipped.
bool Inventory::CheckPreset(const ThingPtr& aPreset, const char* aOperation) const {
    if (aPreset != nullptr)
        return true;
    Kelmont::K::Warning("[Inventory] " + std::string(aOperation) + " of no thing into `" + GetSceneObject().GetName() + "` skipped.", {},
                        this);
    return false;
}

Inventory::ItemPtr Inventory::Pickup(const ThingPtr& aPreset, int32_t aQuantity) {
    if (!CheckPreset(aPreset, "Pickup"))
        return nullptr;
    ItemPtr item = GetByPreset(aPreset);
    int32_t old = 0;
    if (item != nullptr && aPreset->canStack) {
        old = item->quantity;
        // Stacking here leaves the entry's drop chance alone, unlike Give and Add, which replace
        // it.
        item->quantity += aQuantity;
    } else {
        item = Add(aPreset, aQuantity, 1.0f);
        item->isNew = true;
    }
    EventPickup.Invoke(*this, item);
    EventChange.Invoke(*this, item, old, Action::Pickup);
    return item;
}

int32_t Inventory::Stack(Item& aItem, int32_t aQuantity, float aChance) {
    const int32_t old = aItem.quantity;
    aItem.chance = aChance;
    aItem.quantity += aQuantity;
    return old;
}

Inventory::ItemPtr Inventory::Add(const ThingPtr& aPreset, int32_t aQuantity, float aChance) {
    if (!CheckPreset(aPreset, "Add"))
        return nullptr;
    ItemPtr item = GetByPreset(aPreset);
    int32_t old = 0;
    if (item != nullptr) {
        old = Stack(*item, aQuantity, aChance);
    } else {
        item = std::make_shared<Item>();
        item->preset = aPreset;
        item->quantity = aQuantity;
        item->chance = aChance;
        _items.push_back(item);
    }
    EventAdd.Invoke(*this, item);
    EventChange.Invoke(*this, item, old, Action::Add);
    return item;
}

Inventory::ItemPtr Inventory::Give(const ThingPtr& aPreset, int32_t aQuantity, float aChance) {
    if (!CheckPreset(aPreset, "Give"))
        return nullptr;
    ItemPtr item = GetByPreset(aPreset);
    int32_t old = 0;
    if (item != nullptr && aPreset->canStack) {
        // Stacking directly skips Add, so a held stackable thing raises no Add events; the other
        // branch raises them before the Give events.
        old = Stack(*item, aQuantity, aChance);
    } else {
        item = Add(aPreset, aQuantity, aChance);
    }
    EventGive.Invoke(*this, item);
    EventChange.Invoke(*this, item, old, Action::Give);
    return item;
}

bool Inventory::Take(const ThingPtr& aPreset, int32_t aQuantity) {
    const ItemPtr item = GetByPreset(aPreset);
    // There is no partial take: with 3 held, asking for 5 changes nothing. A null preset also ends
    // here, because the lookup finds no entry for it.
    if (item == nullptr || item->quantity < aQuantity)
        return false;
    // Read before Remove lowers it. Taking 4 of 10 leaves 6, and both the Remove and the Take
    // change events report 10 as the old quantity.
    const int32_t old = item->quantity;
    Remove(aPreset, aQuantity);
    EventTake.Invoke(*this, item);
    EventChange.Invoke(*this, item, old, Action::Take);
    return true;
}

// Entries are removed by position, so two money entries of one name each lose their own share.
void Inventory::TakeMoney(int32_t aAmount) {
    ItemPtr last;
    // Walking backwards keeps the remaining indices valid when an entry is erased. With money
    // entries of 30 and 50, taking 60 uses up the 50, carries 10 over to the 30 and leaves 20
    // there.
    for (size_t i = _items.size(); i-- > 0;) {
        const ItemPtr item = _items[i];
        last = item;
        if (item->preset == nullptr || item->preset->kind != ThingKind::Money)
            continue;
        if (aAmount <= item->quantity) {
            RemoveEntryAt(i, aAmount);
            break;
        }
        aAmount -= item->quantity;
        RemoveEntryAt(i, item->quantity);
    }
    EventTake.Invoke(*this, last);
    EventChange.Invoke(*this, last, -1, Action::Take);
}

Inventory::ItemPtr Inventory::Remove(const ThingPtr& aPreset, int32_t aQuantity) {
    const int index = IndexOf(aPreset.get());
    return index < 0 ? nullptr : RemoveEntryAt(static_cast<size_t>(index), aQuantity);
}

void Inventory::RemoveAt(int aIndex, int32_t aQuantity) {
    // Negative indices must be turned away before the cast, which would make them huge positions.
    if (aIndex < 0 || aIndex >= Count())
        return;
    RemoveEntryAt(static_cast<size_t>(aIndex), aQuantity);
}

Inventory::ItemPtr Inventory::RemoveEntryAt(size_t aIndex, int32_t aQuantity) {
    // This copy of the pointer keeps the entry alive once it is erased from the list, so the
    // events and the caller can still use it.
    const ItemPtr item = _items[aIndex];
    const int32_t before = item->quantity;
    item->quantity -= aQuantity;
    // The quantity is not clamped: removing 8 from 5 leaves -3 on the entry handed to listeners.
    // EventRemove is raised only when the entry leaves the list, EventChange in both cases.
    if (item->quantity <= 0) {
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(aIndex));
        EventRemove.Invoke(*this, item);
    }
    EventChange.Invoke(*this, item, before, Action::Remove);
    return item;
}

void Inventory::Clear() {
    // The list is already empty when listeners run; entries held elsewhere, such as equipped ones,
    // stay alive.
    _items.clear();
    EventClear.Invoke(*this);
    EventChange.Invoke(*this, nullptr, -1, Action::Clear);
}

void Inventory::CopyFrom(const Inventory& aOther) {
    const std::vector<ItemPtr> source = aOther._items; // a copy from itself still sees its entries
    _items.clear();
    for (const ItemPtr& item : source)
        _items.push_back(item->Clone());
    dropInterval = aOther.dropInterval;
    EventChange.Invoke(*this, nullptr, -1, Action::Copy);
}

bool Inventory::Detach(const Item* aItem) {
    for (size_t i = 0; i < _items.size(); ++i) {
        // Compares addresses, not names, so of two entries with the same name only the one passed
        // in leaves.
        if (_items[i].get() == aItem) {
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

int Inventory::IndexOf(const ThingPreset* aPreset) const {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (SameThing(_items[i]->preset.get(), aPreset))
            return static_cast<int>(i);
    }
    return -1;
}

Inventory::ItemPtr Inventory::GetByPreset(const ThingPreset* aPreset) const {
    const int index = IndexOf(aPreset);
    return index < 0 ? nullptr : _items[static_cast<size_t>(index)];
}

int32_t Inventory::GetQuantityBy(ThingKind aKind) const {
    int32_t sum = 0;
    for (const ItemPtr& item : _items) {
        // Entries of the same kind add up whatever their names: 30 and 12 give 42.
        if (item->preset != nullptr && item->preset->kind == aKind)
            sum += item->quantity;
    }
    return sum;
}

int32_t Inventory::GetQuantityBy(ThingKind aKind, ConsumableKind aConsumable) const {
    int32_t sum = 0;
    for (const ItemPtr& item : _items) {
        if (item->preset != nullptr && item->preset->kind == aKind && item->preset->consumable.kind == aConsumable)
            sum += item->quantity;
    }
    return sum;
}

std::vector<Inventory::Item> Inventory::ItemValues() const {
    std::vector<Item> values;
    values.reserve(_items.size());
    for (const ItemPtr& item : _items)
        values.push_back(*item);
    return values;
}

// Every value becomes a new entry, so pointers taken earlier no longer refer to anything in the
// list. No event is raised.
void Inventory::SetItemValues(std::vector<Item> aItems) {
    _items.clear();
    for (Item& item : aItems)
        _items.push_back(std::make_shared<Item>(std::move(item)));
}

void Inventory::Describe(Platform::TypeBuilder<Inventory>& aType) {
    aType.Base<Platform::SceneComponent>().Name("Inventory");
    aType.Field("dropLoot", &Inventory::dropLoot).Serialized();
    aType.Field("dropInterval", &Inventory::dropInterval).Serialized();
    aType.Property("items", &Inventory::ItemValues, &Inventory::SetItemValues).Serialized();
}

} // namespace Vexmire
