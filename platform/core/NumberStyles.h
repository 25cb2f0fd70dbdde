#pragma once
#include <cstdint>

namespace Platform {

/// What a number parse accepts besides decimal digits. Combine with `|`.
enum class NumberStyles : uint32_t {
    None = 0,
    AllowLeadingWhite = 1u << 0,
    AllowTrailingWhite = 1u << 1,
    AllowLeadingSign = 1u << 2,
    AllowTrailingSign = 1u << 3,
    AllowParentheses = 1u << 4, // "(5)" reads as -5
    AllowDecimalPoint = 1u << 5,
    AllowThousands = 1u << 6,
    AllowExponent = 1u << 7,
    AllowCurrencySymbol = 1u << 8,

    /// White space around, a leading sign.
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    /// Integer plus a decimal separator and an exponent.
    Float = Integer | AllowDecimalPoint | AllowExponent,
    /// Integer plus a trailing sign, a decimal separator and group separators.
    Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
    Any = Number | AllowParentheses | AllowExponent | AllowCurrencySymbol,
};

constexpr NumberStyles operator|(NumberStyles aA, NumberStyles aB) {
    return static_cast<NumberStyles>(static_cast<uint32_t>(aA) | static_cast<uint32_t>(aB));
}
constexpr NumberStyles operator&(NumberStyles aA, NumberStyles aB) {
    return static_cast<NumberStyles>(static_cast<uint32_t>(aA) & static_cast<uint32_t>(aB));
}
constexpr NumberStyles operator~(NumberStyles aA) { return static_cast<NumberStyles>(~static_cast<uint32_t>(aA)); }
constexpr bool HasStyle(NumberStyles aStyles, NumberStyles aFlag) { return (aStyles & aFlag) == aFlag; }

} // namespace Platform
