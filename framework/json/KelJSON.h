#pragma once
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "framework/json/KelJSONNode.h"
#include "framework/json/KelJSONResult.h"
#include "platform/core/TypeInfo.h"

namespace Platform {
class TextAsset;
}

namespace Kelmont {

/// The entry point of the JSON module: reading documents in their text and binary forms, and the
/// record mapper. Every failure is logged through K::Error and returned as a failed result;
/// nothing throws. Building and writing documents (and Serialize) may run on a worker thread as
/// long as no other thread touches the same nodes; reading and Deserialize log through K, so
/// they belong on the main thread.
struct KelJSON {
    /// Containers nested deeper than this fail to read (no save comes near it; it keeps a hostile
    /// text from exhausting the stack of the recursive writers).
    static constexpr int kMaxDepth = 512;

    /// The lenient one-pass reader: it keeps what it understands and drops the rest. Fails with
    /// "KelJSON Parse: To many closing brackets." when a closing bracket has nothing to close,
    /// "KelJSON Parse: Quotation marks seems to be missed up." when the text ends inside quotes,
    /// and on a \u escape without four hexadecimal digits. A text cut short reads as its outermost
    /// container with the members completed so far.
    [[nodiscard]] static KelJSONResult Parse(std::string_view aJSON);

    /// The binary form (bytes after the root node are ignored).
    [[nodiscard]] static KelJSONResult LoadFromBytes(std::span<const uint8_t> aBytes);
    [[nodiscard]] static KelJSONResult LoadFromStream(std::istream& aStream);
    /// Standard Base64 (with padding) of the binary form.
    [[nodiscard]] static KelJSONResult LoadFromBase64(std::string_view aBase64);

    /// Reads every line of the file, joins them without separator and parses the result.
    [[nodiscard]] static KelJSONResult LoadFromFileAsText(const std::string& aFileName);
    [[nodiscard]] static KelJSONResult LoadFromFileAsStream(const std::string& aFileName);

    /// A text asset's text, or its bytes in the binary form.
    [[nodiscard]] static KelJSONResult LoadFromAsText(const Platform::TextAsset& aAsset);
    [[nodiscard]] static KelJSONResult LoadFromAsStream(const Platform::TextAsset& aAsset);
    /// The same for the text asset at a resource path (a ".txt" or ".bytes" file under the data root).
    [[nodiscard]] static KelJSONResult LoadFromResourcesAsText(std::string_view aFileName);
    [[nodiscard]] static KelJSONResult LoadFromResourcesAsStream(std::string_view aFileName);

    /// A new object with one member per saved field of the record (the fields of T's registry
    /// description marked with a JSON key, in field order), each written by the accessor of its
    /// type: text, int32, float, bool, 2- and 3-vector, quaternion, colour, enumeration (by
    /// name, or by number for a value without one), layer mask (an array of layer names), float
    /// and int32 arrays. Fields of other types are skipped.
    template <class T>
    [[nodiscard]] static KelJSONNode Serialize(const T& aObject) {
        return SerializeRecord(Platform::TypeInfo::Get<T>(), &aObject);
    }
    /// Fills the record's saved fields from aData's members. A missing member reads through its
    /// placeholder: aData gains the member and the field takes that default (an enumeration keeps
    /// its value). An enumeration member that names no value, or an array field whose member is
    /// no array, leaves the field as it was, and the walk goes on. Returns aObject.
    template <class T>
    static T& Deserialize(const KelJSONNode& aData, T& aObject) {
        DeserializeRecord(Platform::TypeInfo::Get<T>(), aData, &aObject);
        return aObject;
    }

    /// The same over a type description: aRecord is the address of a value of aType.
    [[nodiscard]] static KelJSONNode SerializeRecord(const Platform::TypeInfo& aType, const void* aRecord);
    static void DeserializeRecord(const Platform::TypeInfo& aType, const KelJSONNode& aData, void* aRecord);
};

} // namespace Kelmont
