#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/json/KelJSONItem.h"

namespace Kelmont {

/// A JSON array. Keys given to it are ignored; an element keeps whatever key it had.
class KelJSONArray final : public KelJSONItem {
public:
    [[nodiscard]] static std::shared_ptr<KelJSONArray> Create();

    void Add(std::string_view aKey, const KelJSONNode& aItem) override;
    using KelJSONItem::Add;
    /// The first element whose key equals aKey.
    KelJSONNode Remove(std::string_view aKey) override;
    KelJSONNode Remove(int aIndex) override;
    /// That very node (identity).
    KelJSONNode Remove(const KelJSONNode& aItem) override;

    /// Always a new placeholder with that key, even when an element has it: writing appends.
    KelJSONNode GetMember(std::string_view aKey) override;
    void SetMember(std::string_view aKey, const KelJSONNode& aValue) override;
    KelJSONNode GetElement(int aIndex) override;
    /// Replaces a valid index, appends otherwise.
    void SetElement(int aIndex, const KelJSONNode& aValue) override;

    [[nodiscard]] std::vector<KelJSONNode> Children() const override { return _list; }
    [[nodiscard]] std::vector<std::pair<std::string, KelJSONNode>> Members() const override;
    [[nodiscard]] bool HasChildren() const override { return !_list.empty(); }
    [[nodiscard]] int NumChildren() const override { return static_cast<int>(_list.size()); }

    [[nodiscard]] KelJSONNode AsArray() override { return Self(); }
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] std::string Export(std::string_view aPrefix) const override;
    void AppendText(std::string& aOut) const override;
    void AppendExport(std::string& aOut, std::string_view aPrefix) const override;
    void Serialize(Platform::BinaryWriter& aWriter) const override;

private:
    struct Made {}; // arrays are made by Create only, in one allocation with their handle's count

public:
    explicit KelJSONArray(Made /*aOnlyCreate*/) {}

private:
    std::vector<KelJSONNode> _list;
};

} // namespace Kelmont
