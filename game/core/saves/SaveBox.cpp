/*
 * Turns the hero's live components into JSON objects and applies such objects to a hero again. The
 * Write methods and the Read methods meet only in the member names, so a name changed on one side
 * must change on the other. Items are stored by preset name, and reading looks each name up in
 * ThingsDB to get the thing back. ReadIntoFirstPlayer is the entry that finds the hero's
 * components and runs both reads. The small helpers at the top let a read meet an incomplete
 * document without altering it.
 */
#include "game/core/saves/SaveBox.h"

#include <string>

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelJSONNode;

namespace {

// Members are read only when present: a read through a missing member would attach it to the document.
KelJSONNode Member(const KelJSONNode& aObject, std::string_view aKey) {
    // A missing member, or a parent that is no object, gives an empty node, so lookups can be
    // chained without a check at each level.
    return aObject.IsObject() && aObject.ContainsKey(aKey) ? aObject[aKey] : KelJSONNode();
}
int IntOf(const KelJSONNode& aObject, std::string_view aKey) {
    const KelJSONNode member = Member(aObject, aKey);
    // Absent reads the same as a stored 0, so callers can't tell the two apart.
    return member.IsEmpty() ? 0 : member.AsInt();
}
float FloatOf(const KelJSONNode& aObject, std::string_view aKey) {
    const KelJSONNode member = Member(aObject, aKey);
    return member.IsEmpty() ? 0.0f : member.AsFloat();
}
std::string TextOf(const KelJSONNode& aObject, std::string_view aKey) {
    const KelJSONNode member = Member(aObject, aKey);
    return member.IsEmpty() ? std::string() : member.Value();
}

std::string ItemKey(int aIndex) { return "item_" + std::to_string(aIndex); }

// The index of the first "slots" element equal to aName; -1 when none.
int SlotIndexOf(const KelJSONNode& aSlots, const std::string& aName) {
    // An equipment object without a slot list leaves every item unequipped, since callers take -1
    // as "not worn".
    if (!aSlots.IsArray())
        return -1;
    const int count = aSlots.NumChildren();
    for (int i = 0; i < count; ++i) {
        if (aSlots[i].Value() == aName)
            return i;
    }
    return -1;
}

void UnlockSavedSlots(Equipment& aEquipment, int aAvailSlots) {
    // The saved number is a total, not a list of slots: 4 opens both Weapon3 and Weapon4, 3 opens
    // Weapon3, and another number, such as the starting kit's 2, opens nothing.
    if (aAvailSlots == 4) {
        aEquipment.UnlockWeaponSlot(EquipSlotKind::Weapon3);
        aEquipment.UnlockWeaponSlot(EquipSlotKind::Weapon4);
    } else if (aAvailSlots == 3) {
        aEquipment.UnlockWeaponSlot(EquipSlotKind::Weapon3);
    }
}

} // namespace

SaveBox::SaveBox() {
    // A box can be built before an injector exists. ThingsDB then stays null, which Read allows
    // for.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(this);
}

SaveBox& SaveBox::Write(const Inventory& aInventory, const Equipment& aEquipment) {
    inventory = KelJSONNode::NewObject();
    // Read loops up to this count and builds the same item_ keys, so the count and the entries
    // must be written together.
    inventory.Add("count", KelJSONNode::NewData(static_cast<int32_t>(aInventory.Count())));
    for (int i = 0; i < aInventory.Count(); ++i) {
        const Inventory::Item& item = *aInventory.Items()[static_cast<size_t>(i)];
        KelJSONNode entry = KelJSONNode::NewObject();
        // An item without a preset still gets an entry, with an empty name, so the numbering has
        // no gaps.
        entry.Add("preset", KelJSONNode::NewData(item.preset != nullptr ? item.preset->GetName() : std::string()));
        entry.Add("magazine", KelJSONNode::NewData(item.magazine));
        entry.Add("quantity", KelJSONNode::NewData(item.quantity));
        inventory.Add(ItemKey(i), entry);
    }
    KelJSONNode slots = KelJSONNode::NewArray();
    for (int i = 0; i < aEquipment.Count(); ++i) {
        const Equipment::Slot* slot = aEquipment.At(i);
        // An unfilled slot is written as empty text rather than left out, because an element's
        // position in the array is the slot number that Read equips by.
        const bool filled = slot != nullptr && !slot->IsEmpty() && slot->item->preset != nullptr;
        slots.Add(KelJSONNode::NewData(filled ? slot->item->preset->GetName() : std::string()));
    }
    const char* current = EquipSlotKindHelper::KindToStr(aEquipment.CurrentSlot());
    equipment = KelJSONNode::NewObject();
    equipment.Add("avail_slots", KelJSONNode::NewData(static_cast<int32_t>(aEquipment.AvailSlots())));
    // A slot kind without a name is stored as empty text, so no null pointer reaches the JSON
    // node.
    equipment.Add("current_slot", KelJSONNode::NewData(current != nullptr ? current : ""));
    equipment.Add("slots", slots);
    return *this;
}

SaveBox& SaveBox::Write(const Health& aHealth) {
    health = KelJSONNode::NewObject();
    health.Add("value", KelJSONNode::NewData(aHealth.Value()));
    health.Add("total", KelJSONNode::NewData(aHealth.Total()));
    return *this;
}

SaveBox& SaveBox::Read(Inventory& aInventory, Equipment& aEquipment) {
    if (!inventory.IsObject())
        return *this;
    // Unlocking comes first, so the extra weapon slots are already open when the loop equips into
    // them.
    UnlockSavedSlots(aEquipment, IntOf(equipment, "avail_slots"));
    const KelJSONNode slots = Member(equipment, "slots");
    const int count = IntOf(inventory, "count");
    for (int i = 0; i < count; ++i) {
        const KelJSONNode entry = Member(inventory, ItemKey(i));
        const std::string name = TextOf(entry, "preset");
        // A null database behaves like one that holds nothing: each entry is warned about and
        // skipped.
        const ThingsDB::ThingPtr preset = ThingsDB != nullptr ? ThingsDB->Get(name) : nullptr;
        if (preset == nullptr) {
            // The record gives nothing to fall back on: the entry is left out rather than added empty.
            K::Warning("[SaveBox] The saved item `" + name + "` is not in the things database; it is skipped.");
            continue;
        }
        const Inventory::ItemPtr item = aInventory.Add(preset, IntOf(entry, "quantity"), 1.0f);
        // Without an added item there is nothing to load or equip, so the loop goes on to the next
        // entry.
        if (item == nullptr)
            continue;
        item->magazine = IntOf(entry, "magazine");
        // In the starting kit, pistol_01 is found at slot 0, while ammo_pistol is in no slot and
        // gives -1, so it stays in the inventory only.
        const int slot = SlotIndexOf(slots, name);
        if (slot < 0)
            continue;
        // Only weapons return to their exact saved slot. For other items the index merely says
        // that they were worn, and EquipToEmptySlot picks the place.
        if (preset->category == ThingCategory::Weapon) {
            aEquipment.EquipTo(EquipSlotKindHelper::IntToKind(slot), item);
        } else {
            aEquipment.EquipToEmptySlot(item);
        }
    }
    // Selected after the loop, once the items are in their slots.
    aEquipment.SetCurrentSlot(EquipSlotKindHelper::StrToKind(TextOf(equipment, "current_slot")));
    return *this;
}

SaveBox& SaveBox::Read(Health& aHealth) {
    if (!health.IsObject())
        return *this;
    // A health object that lacks a member sets that quantity to 0 instead of leaving the
    // component's own.
    aHealth.SetValue(FloatOf(health, "value"));
    aHealth.SetTotal(FloatOf(health, "total"));
    return *this;
}

bool SaveBox::ReadIntoFirstPlayer() {
    // The list stays registered: the hero's systems share it.
    const auto players = Kelmont::KelEngine::GetNodes<PlayerNode>();
    // An empty player list gives null, so the caller gets false and the box stays unapplied.
    PlayerNode* player = players->Count() > 0 ? (*players)[0] : nullptr;
    if (player == nullptr)
        return false;
    Read(*player->Inventory, *player->Equipment);
    Read(*player->Health);
    return true;
}

void SaveBox::Describe(Platform::TypeBuilder<SaveBox>& aType) {
    aType.Name("SaveBox");
    // The mark that makes this field one for the constructor's DI::Inject call to fill.
    aType.Field("ThingsDB", &SaveBox::ThingsDB).Inject();
}

} // namespace Vexmire
