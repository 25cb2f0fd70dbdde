#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

namespace Kelmont {

/// Text helpers: display names from identifiers, path parts, strict number and colour text.
struct StringExtension {
    /// The text without its ordinary spaces; tabs stay.
    [[nodiscard]] static std::string RemoveSpaces(std::string_view aText);
    /// Whether the text is empty, after trimming white space at both ends when aTrimSpaces.
    [[nodiscard]] static bool IsNullOrEmpty(std::string_view aText, bool aTrimSpaces = false);

    /// A hex colour: "#" optional; RRGGBB[AA] with more than five digits, else the short form
    /// RGB[A] with each digit doubled. Alpha only with exactly eight (or four) digits, else 1.
    /// None for fewer than three digits or a character that is no hex digit.
    [[nodiscard]] static std::optional<Platform::Color> TryHexToColor(std::string_view aHex);
    /// As TryHexToColor; (0, 0, 0, 0) with a warning when the text cannot be read.
    [[nodiscard]] static Platform::Color HexToColor(std::string_view aHex);

    /// An identifier as display words: "moveSpeed2" gives "Move Speed 2", "max_hp" "Max hp",
    /// "HPBar" "H P Bar".
    [[nodiscard]] static std::string Nicify(std::string_view aText);

    /// aDefaultValue for empty text; otherwise the number when the text holds only digits and
    /// at most one ".", and 0 for anything else (a sign, spaces, an exponent, a comma).
    [[nodiscard]] static float ToFloat(std::string_view aText, float aDefaultValue);

    /// "a/b/c" gives "a/b", "a/b/" gives "a/"; a path without a separator is returned as it is.
    [[nodiscard]] static std::string Parent(std::string_view aPath);
    /// The last path element without extension: "dir/file.txt" gives "file", "dir/sub/" gives
    /// "sub", "a.b/c" gives "c".
    [[nodiscard]] static std::string FileOrDirectoryName(std::string_view aPath);
};

} // namespace Kelmont
