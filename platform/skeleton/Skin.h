#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/skeleton/Attachment.h"

namespace Platform {

/// A set of attachments by (slot index, attachment name). Skins are loaded with a rig or built at
/// run time from the attachments of others (they share the attachments, never copy them).
class Skin {
public:
    explicit Skin(std::string aName) : _name(std::move(aName)) {}

    [[nodiscard]] const std::string& Name() const { return _name; }
    /// Replaces any attachment under the same key; a null attachment is ignored.
    void SetAttachment(int aSlotIndex, const std::string& aName, std::shared_ptr<const Attachment> aAttachment);
    /// Null when the skin has nothing under that key.
    [[nodiscard]] std::shared_ptr<const Attachment> GetAttachment(int aSlotIndex, const std::string& aName) const;
    void RemoveAttachment(int aSlotIndex, const std::string& aName);
    /// Adds every attachment of aOther, replacing those under the same keys.
    void AddSkin(const Skin& aOther);
    [[nodiscard]] size_t Count() const { return _attachments.size(); }

    struct Entry {
        int SlotIndex;
        std::string Name;
        std::shared_ptr<const Attachment> Value;
    };
    /// All entries ordered by slot index, then name.
    [[nodiscard]] std::vector<Entry> Entries() const;
    /// The entries of one slot, ordered by name.
    [[nodiscard]] std::vector<Entry> EntriesOfSlot(int aSlotIndex) const;

private:
    std::string _name;
    std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>> _attachments;
};

} // namespace Platform
