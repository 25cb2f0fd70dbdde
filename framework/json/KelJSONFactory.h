#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/json/KelJSONItem.h"

namespace Kelmont {

/// The placeholder of a missing member or element. It equals null; a write through it, or a read
/// of a value, attaches a real node to its parent (through Add(key, node) when it has a key, and
/// Add(node) when it was made by an index). Once attached it stands for that node: later reads
/// and writes through the same placeholder reach the attached node.
class KelJSONFactory final : public KelJSONItem {
public:
    /// aParent is shared until the placeholder attaches; aKey none for a placeholder made by an index.
    [[nodiscard]] static std::shared_ptr<KelJSONFactory> Create(std::shared_ptr<KelJSONItem> aParent, std::optional<std::string> aKey);

    [[nodiscard]] bool IsPlaceholder() const override { return _attached == nullptr; }
    [[nodiscard]] KelJSONItem* Resolve() override { return _attached ? _attached->Resolve() : this; }

    void Add(const KelJSONNode& aItem) override;
    void Add(std::string_view aKey, const KelJSONNode& aItem) override;
    void Add(std::string_view aKey, std::string_view aValue) override;
    KelJSONNode Remove(std::string_view aKey) override;
    KelJSONNode Remove(int aIndex) override;
    KelJSONNode Remove(const KelJSONNode& aItem) override;

    /// A placeholder under this one: two missing keys build two nested objects on the first write.
    KelJSONNode GetMember(std::string_view aKey) override;
    void SetMember(std::string_view aKey, const KelJSONNode& aValue) override;
    KelJSONNode GetElement(int aIndex) override;
    void SetElement(int aIndex, const KelJSONNode& aValue) override;
    [[nodiscard]] bool ContainsKey(std::string_view aKey) const override;

    [[nodiscard]] std::vector<KelJSONNode> Children() const override;
    [[nodiscard]] std::vector<std::pair<std::string, KelJSONNode>> Members() const override;
    [[nodiscard]] bool HasChildren() const override;
    [[nodiscard]] int NumChildren() const override;

    [[nodiscard]] KelJSONNode AsObject() override;
    [[nodiscard]] KelJSONNode AsArray() override;
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] std::string Export(std::string_view aPrefix) const override;
    void AppendText(std::string& aOut) const override;
    void AppendExport(std::string& aOut, std::string_view aPrefix) const override;
    void Serialize(Platform::BinaryWriter& aWriter) const override;

    [[nodiscard]] std::string Value() override;
    void SetValue(std::string aValue) override;
    [[nodiscard]] int32_t AsInt() override;
    void SetAsInt(int32_t aValue) override;
    [[nodiscard]] float AsFloat() override;
    void SetAsFloat(float aValue) override;
    [[nodiscard]] double AsDouble() override;
    void SetAsDouble(double aValue) override;
    [[nodiscard]] bool AsBool() override;
    void SetAsBool(bool aValue) override;
    [[nodiscard]] Platform::Vec2 AsVector2() override;
    void SetAsVector2(const Platform::Vec2& aValue) override;
    [[nodiscard]] Platform::Vec3 AsVector3() override;
    void SetAsVector3(const Platform::Vec3& aValue) override;
    [[nodiscard]] Platform::Quat AsQuaternion() override;
    void SetAsQuaternion(const Platform::Quat& aValue) override;
    [[nodiscard]] Platform::Color AsColor() override;
    void SetAsColor(const Platform::Color& aValue) override;

private:
    KelJSONFactory() = default;
    /// Hands aNode to the parent and forgets it.
    void Attach(const std::shared_ptr<KelJSONItem>& aNode);

    std::shared_ptr<KelJSONItem> _parentItem; // until attached
    bool _hasKey = false;                     // false for a placeholder made by an index
    std::shared_ptr<KelJSONItem> _attached;   // the node this placeholder now stands for
};

} // namespace Kelmont
