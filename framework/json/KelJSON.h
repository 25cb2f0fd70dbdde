#pragma once
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "framework/json/KelJSONNode.h"
#include "framework/json/KelJSONResult.h"

namespace Kelmont {

/// The entry point of the JSON module: reading documents in their text and binary forms. Every
/// failure is logged through K::Error and returned as a failed result; nothing throws.
struct KelJSON {
    /// Containers nested deeper than this fail to read (no save comes near it; it keeps a hostile
    /// text from exhausting the stack of the recursive writers).
    static constexpr int kMaxDepth = 512;

    /// The lenient one-pass reader: it keeps what it understands and drops the rest. Fails with
    /// "KelJSON Parse: To many closing brackets." when a closing bracket has nothing to close,
    /// "KelJSON Parse: Quotation marks seems to be missed up." when the text ends inside quotes,
    /// and on a \u escape without four hexadecimal digits.
    [[nodiscard]] static KelJSONResult Parse(std::string_view aJSON);

    /// The binary form (bytes after the root node are ignored).
    [[nodiscard]] static KelJSONResult LoadFromBytes(std::span<const uint8_t> aBytes);
    [[nodiscard]] static KelJSONResult LoadFromStream(std::istream& aStream);
    /// Standard Base64 (with padding) of the binary form.
    [[nodiscard]] static KelJSONResult LoadFromBase64(std::string_view aBase64);

    /// Reads every line of the file, joins them without separator and parses the result.
    [[nodiscard]] static KelJSONResult LoadFromFileAsText(const std::string& aFileName);
    [[nodiscard]] static KelJSONResult LoadFromFileAsStream(const std::string& aFileName);
};

} // namespace Kelmont
