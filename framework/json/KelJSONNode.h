#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Platform {
class BinaryWriter;
}

namespace Kelmont {

class KelJSONItem;

/// A shared handle to a node of a JSON document (object, array, scalar or the placeholder of a
/// missing member). Copying the handle shares the node: nothing is copied on insert, so a node
/// may sit under several parents. Every operation is safe on an empty handle: reads give the
/// accessor's default and writes do nothing.
///
/// Comparing with nullptr follows the document model: a placeholder (a member that does not
/// exist yet) equals nullptr, any real node does not, even one whose text is "".
class KelJSONNode {
public:
    KelJSONNode() = default;
    KelJSONNode(std::nullptr_t) {} // NOLINT: a null node, as the removes and queries return it
    explicit KelJSONNode(std::shared_ptr<KelJSONItem> aItem) : _item(std::move(aItem)) {}

    /// New nodes of each kind.
    [[nodiscard]] static KelJSONNode NewObject();
    [[nodiscard]] static KelJSONNode NewArray();
    [[nodiscard]] static KelJSONNode NewData(std::string_view aText);
    [[nodiscard]] static KelJSONNode NewData(const char* aText) { return NewData(std::string_view(aText ? aText : "")); }
    [[nodiscard]] static KelJSONNode NewData(const std::string& aText) { return NewData(std::string_view(aText)); }
    [[nodiscard]] static KelJSONNode NewData(int32_t aValue);
    [[nodiscard]] static KelJSONNode NewData(float aValue);
    [[nodiscard]] static KelJSONNode NewData(double aValue);
    [[nodiscard]] static KelJSONNode NewData(bool aValue);
    [[nodiscard]] static KelJSONNode NewData(const Platform::Vec2& aValue);
    [[nodiscard]] static KelJSONNode NewData(const Platform::Vec3& aValue);
    [[nodiscard]] static KelJSONNode NewData(const Platform::Quat& aValue);
    [[nodiscard]] static KelJSONNode NewData(const Platform::Color& aValue);

    // --- kind ---------------------------------------------------------------------------------
    [[nodiscard]] bool IsEmpty() const { return _item == nullptr; } // no node at all
    [[nodiscard]] bool IsPlaceholder() const;                       // a missing member not written yet
    [[nodiscard]] bool IsObject() const;
    [[nodiscard]] bool IsArray() const;
    [[nodiscard]] bool IsData() const;
    /// The node itself when it is an object (array), an empty handle otherwise. On a placeholder
    /// this attaches a new empty object (array) and returns it.
    [[nodiscard]] KelJSONNode AsObject() const;
    [[nodiscard]] KelJSONNode AsArray() const;
    /// The node (not owned by the caller; lives as long as a handle to it).
    [[nodiscard]] KelJSONItem* Get() const { return _item.get(); }
    [[nodiscard]] const std::shared_ptr<KelJSONItem>& Shared() const { return _item; }

    // --- members and elements -----------------------------------------------------------------
    /// The member by key. Never adds anything by itself: a missing member is a placeholder that
    /// attaches itself on the first write (or value read) through it.
    [[nodiscard]] KelJSONNode operator[](std::string_view aKey) const;
    [[nodiscard]] KelJSONNode operator[](const char* aKey) const { return (*this)[std::string_view(aKey ? aKey : "")]; }
    [[nodiscard]] KelJSONNode operator[](const std::string& aKey) const { return (*this)[std::string_view(aKey)]; }
    /// The element (for objects: the member in enumeration order), or a placeholder.
    [[nodiscard]] KelJSONNode operator[](int aIndex) const;
    /// The indexer setters: an object replaces or appends the member, an array appends (by key)
    /// or replaces a valid index (by index; appends otherwise).
    const KelJSONNode& Set(std::string_view aKey, const KelJSONNode& aValue) const;
    const KelJSONNode& Set(int aIndex, const KelJSONNode& aValue) const;
    /// Add(aItem) is Add("", aItem): an object gives it a new GUID key, an array appends it.
    const KelJSONNode& Add(const KelJSONNode& aItem) const;
    const KelJSONNode& Add(std::string_view aKey, const KelJSONNode& aItem) const;
    /// Adds a scalar holding the text.
    const KelJSONNode& Add(std::string_view aKey, std::string_view aValue) const;
    const KelJSONNode& Add(std::string_view aKey, const char* aValue) const { return Add(aKey, std::string_view(aValue ? aValue : "")); }
    KelJSONNode Remove(std::string_view aKey) const;
    KelJSONNode Remove(const char* aKey) const { return Remove(std::string_view(aKey ? aKey : "")); }
    KelJSONNode Remove(int aIndex) const;
    KelJSONNode Remove(const KelJSONNode& aItem) const;
    /// Objects only: whether a member with exactly that key exists.
    [[nodiscard]] bool ContainsKey(std::string_view aKey) const;
    [[nodiscard]] bool HasChildren() const;
    [[nodiscard]] int NumChildren() const;
    /// The values (objects) or elements (arrays), in order; a snapshot.
    [[nodiscard]] std::vector<KelJSONNode> Children() const;
    /// Objects: the (key, value) pairs in order; arrays: ("element key", element); a snapshot.
    [[nodiscard]] std::vector<std::pair<std::string, KelJSONNode>> Members() const;

    // --- paths --------------------------------------------------------------------------------
    /// A path of keys and indexes separated by '.': "levels.3.stars". Null when a step is missing.
    [[nodiscard]] KelJSONNode Query(std::string_view aQuery) const;
    [[nodiscard]] bool QueryCheck(std::string_view aQuery) const;

    // --- scalar text and typed accessors --------------------------------------------------------
    [[nodiscard]] const std::string& Key() const;
    void SetKey(std::string aKey) const;
    [[nodiscard]] std::string Value() const;
    const KelJSONNode& SetValue(std::string aValue) const;
    [[nodiscard]] int32_t AsInt() const;
    const KelJSONNode& SetAsInt(int32_t aValue) const;
    [[nodiscard]] float AsFloat() const;
    const KelJSONNode& SetAsFloat(float aValue) const;
    [[nodiscard]] double AsDouble() const;
    const KelJSONNode& SetAsDouble(double aValue) const;
    [[nodiscard]] bool AsBool() const;
    const KelJSONNode& SetAsBool(bool aValue) const;
    [[nodiscard]] Platform::Vec2 AsVector2() const;
    const KelJSONNode& SetAsVector2(const Platform::Vec2& aValue) const;
    [[nodiscard]] Platform::Vec3 AsVector3() const;
    const KelJSONNode& SetAsVector3(const Platform::Vec3& aValue) const;
    [[nodiscard]] Platform::Quat AsQuaternion() const;
    const KelJSONNode& SetAsQuaternion(const Platform::Quat& aValue) const;
    [[nodiscard]] Platform::Color AsColor() const;
    const KelJSONNode& SetAsColor(const Platform::Color& aValue) const;

    // --- text and binary forms ------------------------------------------------------------------
    /// The compact text every stored document has: { "version": 3, "vsync": "True" }.
    [[nodiscard]] std::string ToString() const;
    /// The indented text of SaveToFileAsText.
    [[nodiscard]] std::string Export(std::string_view aPrefix = "") const;
    /// Appends the binary form.
    void Serialize(Platform::BinaryWriter& aWriter) const;
    [[nodiscard]] std::vector<uint8_t> SaveToBytes() const;
    /// Writes the binary form to the stream; false when the stream fails.
    bool SaveToStream(std::ostream& aStream) const;
    /// The standard Base64 text (with padding) of the binary form.
    [[nodiscard]] std::string SaveToBase64() const;
    /// Creates the folder when missing and writes the Export text; false (with a warning) on failure.
    bool SaveToFileAsText(const std::string& aFileName) const;
    /// Creates the folder when missing and writes the binary form from the start of the file.
    bool SaveToFileAsStream(const std::string& aFileName) const;

    // --- null and identity ----------------------------------------------------------------------
    /// True unless the node equals null (empty, or a placeholder).
    explicit operator bool() const { return !(*this == nullptr); }
    /// Same node; or one is null and the other an empty handle or a placeholder.
    friend bool operator==(const KelJSONNode& aA, const KelJSONNode& aB);
    friend bool operator==(const KelJSONNode& aA, std::nullptr_t);

private:
    std::shared_ptr<KelJSONItem> _item;
};

} // namespace Kelmont
