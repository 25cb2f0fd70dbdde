/*
 * Keeps attachments in one map sorted by slot index and then by name, so both listings come out
 * ordered without a sort and the entries of one slot lie side by side.
 */
#include "platform/skeleton/Skin.h"

namespace Platform {

void Skin::SetAttachment(int aSlotIndex, const std::string& aName, std::shared_ptr<const Attachment> aAttachment) {
    if (aAttachment != nullptr && aSlotIndex >= 0) {
        _attachments[{aSlotIndex, aName}] = std::move(aAttachment);
    }
}

std::shared_ptr<const Attachment> Skin::GetAttachment(int aSlotIndex, const std::string& aName) const {
    auto found = _attachments.find({aSlotIndex, aName});
    return found != _attachments.end() ? found->second : nullptr;
}

void Skin::RemoveAttachment(int aSlotIndex, const std::string& aName) { _attachments.erase({aSlotIndex, aName}); }

void Skin::AddSkin(const Skin& aOther) {
    for (const auto& [key, value] : aOther._attachments) {
        // SetAttachment's checks are not repeated, as everything in the other skin has already
        // passed them.
        _attachments[key] = value;
    }
}

std::vector<Skin::Entry> Skin::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(_attachments.size());
    for (const auto& [key, value] : _attachments) {
        entries.push_back({key.first, key.second, value});
    }
    return entries;
}

std::vector<Skin::Entry> Skin::EntriesOfSlot(int aSlotIndex) const {
    std::vector<Entry> entries;
    // No name sorts before the empty one, so the search lands on the slot's first entry. With keys
    // (1, b), (2, a), (2, c), slot 2 starts at the second key.
    for (auto it = _attachments.lower_bound({aSlotIndex, std::string()}); it != _attachments.end() && it->first.first == aSlotIndex; ++it) {
        entries.push_back({it->first.first, it->first.second, it->second});
    }
    return entries;
}

} // namespace Platform
