#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/json/KelJSONNode.h"

namespace Kelmont {

/// Base of every node kind. A scalar keeps its value as text and the typed accessors convert on
/// each read and write with the device's number conventions; containers keep "" there. The
/// defaults below are those of a node without children; the kinds override what they support.
/// Nodes live in shared_ptr (a parent shares its children), so create them through the kinds'
/// Create functions or KelJSONNode::New*.
class KelJSONItem : public std::enable_shared_from_this<KelJSONItem> {
public:
    virtual ~KelJSONItem() = default;
    KelJSONItem(const KelJSONItem&) = delete; // nodes are shared by handle, never copied
    KelJSONItem& operator=(const KelJSONItem&) = delete;

    [[nodiscard]] virtual bool IsPlaceholder() const { return false; }
    /// The node this one stands for: itself, or what a placeholder has attached.
    [[nodiscard]] virtual KelJSONItem* Resolve() { return this; }

    virtual void Add(const KelJSONNode& aItem) { Add("", aItem); }
    virtual void Add(std::string_view aKey, const KelJSONNode& aItem) {}
    virtual void Add(std::string_view aKey, std::string_view aValue);
    virtual KelJSONNode Remove(std::string_view aKey) { return {}; }
    virtual KelJSONNode Remove(int aIndex) { return {}; }
    virtual KelJSONNode Remove(const KelJSONNode& aItem) { return {}; }

    virtual KelJSONNode GetMember(std::string_view aKey) { return {}; }
    virtual void SetMember(std::string_view aKey, const KelJSONNode& aValue) {}
    virtual KelJSONNode GetElement(int aIndex) { return {}; }
    virtual void SetElement(int aIndex, const KelJSONNode& aValue) {}
    [[nodiscard]] virtual bool ContainsKey(std::string_view aKey) const { return false; }

    [[nodiscard]] virtual std::vector<KelJSONNode> Children() const { return {}; }
    [[nodiscard]] virtual std::vector<std::pair<std::string, KelJSONNode>> Members() const { return {}; }
    [[nodiscard]] virtual bool HasChildren() const { return false; }
    [[nodiscard]] virtual int NumChildren() const { return 0; }

    [[nodiscard]] virtual KelJSONNode AsObject() { return {}; }
    [[nodiscard]] virtual KelJSONNode AsArray() { return {}; }

    [[nodiscard]] virtual std::string ToString() const { return "KelJSONItem"; }
    [[nodiscard]] virtual std::string Export(std::string_view aPrefix) const { return "KelJSONItem"; }
    /// Appends the `ToString` text to aOut; containers write their children into the same buffer.
    virtual void AppendText(std::string& aOut) const { aOut += ToString(); }
    /// Appends the `Export` text to aOut.
    virtual void AppendExport(std::string& aOut, std::string_view aPrefix) const { aOut += Export(aPrefix); }
    virtual void Serialize(Platform::BinaryWriter& aWriter) const;

    [[nodiscard]] const std::string& Key() const { return _key; }
    /// Plain setter; parents set the key of what they store.
    void SetKey(std::string aKey) { _key = std::move(aKey); }
    [[nodiscard]] virtual std::string Value() { return _value; }
    virtual void SetValue(std::string aValue) { _value = std::move(aValue); }

    // Typed accessors: every getter reads Value, every setter replaces it.
    [[nodiscard]] virtual int32_t AsInt();
    virtual void SetAsInt(int32_t aValue);
    [[nodiscard]] virtual float AsFloat();
    virtual void SetAsFloat(float aValue);
    [[nodiscard]] virtual double AsDouble();
    virtual void SetAsDouble(double aValue);
    [[nodiscard]] virtual bool AsBool();
    virtual void SetAsBool(bool aValue);
    [[nodiscard]] virtual Platform::Vec2 AsVector2();
    virtual void SetAsVector2(const Platform::Vec2& aValue);
    [[nodiscard]] virtual Platform::Vec3 AsVector3();
    virtual void SetAsVector3(const Platform::Vec3& aValue);
    [[nodiscard]] virtual Platform::Quat AsQuaternion();
    virtual void SetAsQuaternion(const Platform::Quat& aValue);
    [[nodiscard]] virtual Platform::Color AsColor();
    virtual void SetAsColor(const Platform::Color& aValue);

    /// The seven escapes of the text form; every other character is copied unchanged.
    [[nodiscard]] static std::string Escape(std::string_view aText);
    /// Appends the escaped text to aOut; runs without an escaped character are copied whole.
    static void AppendEscaped(std::string& aOut, std::string_view aText);
    /// A decimal number with a point or a comma as separator, no exponent; 0 when unreadable.
    [[nodiscard]] static float ParseFloat(std::string_view aValue);
    [[nodiscard]] static double ParseDouble(std::string_view aValue);

protected:
    KelJSONItem() = default;
    [[nodiscard]] KelJSONNode Self() { return KelJSONNode(shared_from_this()); }

    std::string _key;   // key within the parent object; "" until stored under one
    std::string _value; // scalar text; "" for containers
};

} // namespace Kelmont
