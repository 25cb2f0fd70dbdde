#pragma once
#include <string>
#include <string_view>

/// Locale-free helpers on the ASCII part of UTF-8 text (names, codes, numbers); bytes outside
/// ASCII are left alone.
namespace Platform::AsciiText {

/// Space, tab, line feed, vertical tab, form feed or carriage return.
[[nodiscard]] constexpr bool IsWhite(char aChar) { return aChar == ' ' || (aChar >= '\t' && aChar <= '\r'); }
[[nodiscard]] constexpr char ToLower(char aChar) { return aChar >= 'A' && aChar <= 'Z' ? static_cast<char>(aChar - 'A' + 'a') : aChar; }

[[nodiscard]] inline std::string ToLower(std::string_view aText) {
    std::string out(aText);
    for (char& c : out)
        c = ToLower(c);
    return out;
}

[[nodiscard]] constexpr bool EqualsIgnoreCase(std::string_view aA, std::string_view aB) {
    if (aA.size() != aB.size())
        return false;
    for (size_t i = 0; i < aA.size(); ++i) {
        if (ToLower(aA[i]) != ToLower(aB[i]))
            return false;
    }
    return true;
}

/// The value of a hexadecimal digit in either case, or -1.
[[nodiscard]] constexpr int HexDigitValue(char aChar) {
    if (aChar >= '0' && aChar <= '9')
        return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f')
        return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F')
        return aChar - 'A' + 10;
    return -1;
}

/// aText without white space at either end.
[[nodiscard]] constexpr std::string_view Trim(std::string_view aText) {
    while (!aText.empty() && IsWhite(aText.front()))
        aText.remove_prefix(1);
    while (!aText.empty() && IsWhite(aText.back()))
        aText.remove_suffix(1);
    return aText;
}

} // namespace Platform::AsciiText
