#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/json/KelJSONItem.h"

namespace Kelmont {

/// A JSON object: members in insertion order; replacing a member's value keeps its place.
class KelJSONObject final : public KelJSONItem {
public:
    [[nodiscard]] static std::shared_ptr<KelJSONObject> Create();

    /// An empty key is replaced by a new random GUID; the key (given or made) becomes the item's
    /// key. An existing key has its value replaced in place, a new one is appended.
    void Add(std::string_view aKey, const KelJSONNode& aItem) override;
    using KelJSONItem::Add;
    KelJSONNode Remove(std::string_view aKey) override;
    using KelJSONItem::Remove;

    /// The member, or a placeholder that attaches it on the first write; reading adds nothing.
    KelJSONNode GetMember(std::string_view aKey) override;
    void SetMember(std::string_view aKey, const KelJSONNode& aValue) override;
    /// The index-th member in enumeration order, or a placeholder without a key.
    KelJSONNode GetElement(int aIndex) override;
    void SetElement(int aIndex, const KelJSONNode& aValue) override;
    [[nodiscard]] bool ContainsKey(std::string_view aKey) const override;

    [[nodiscard]] std::vector<KelJSONNode> Children() const override;
    [[nodiscard]] std::vector<std::pair<std::string, KelJSONNode>> Members() const override { return _members; }
    [[nodiscard]] bool HasChildren() const override { return !_members.empty(); }
    [[nodiscard]] int NumChildren() const override { return static_cast<int>(_members.size()); }

    [[nodiscard]] KelJSONNode AsObject() override { return Self(); }
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] std::string Export(std::string_view aPrefix) const override;
    void AppendText(std::string& aOut) const override;
    void AppendExport(std::string& aOut, std::string_view aPrefix) const override;
    void Serialize(Platform::BinaryWriter& aWriter) const override;

private:
    struct Made {}; // objects are made by Create only, in one allocation with their handle's count

public:
    explicit KelJSONObject(Made /*aOnlyCreate*/) {}

private:
    /// Objects with up to this many members find keys by a scan of the member list; larger ones
    /// keep a hash index beside it.
    static constexpr size_t kScannedMembers = 16;

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view aKey) const { return std::hash<std::string_view>{}(aKey); }
    };
    using Index = std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>>;

    /// The position of the member with that key in _members; -1 when there is none.
    [[nodiscard]] std::ptrdiff_t Find(std::string_view aKey) const;

    std::vector<std::pair<std::string, KelJSONNode>> _members; // in enumeration order
    std::unique_ptr<Index> _index;                             // key -> position, once the scan is too long
};

} // namespace Kelmont
