#pragma once
#include <string_view>

#include "platform/core/AsciiText.h"

namespace Kelmont::HexDigits {

/// The value of one hex digit, -1 for any other character.
[[nodiscard]] constexpr int Value(char aDigit) { return Platform::AsciiText::HexDigitValue(aDigit); }

/// The byte of the two digits at aText[aAt], -1 when either is no hex digit.
[[nodiscard]] constexpr int Byte(std::string_view aText, size_t aAt) {
    const int high = Value(aText[aAt]);
    const int low = Value(aText[aAt + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

[[nodiscard]] constexpr bool AllDigits(std::string_view aText) {
    for (const char c : aText) {
        if (Value(c) < 0)
            return false;
    }
    return true;
}

} // namespace Kelmont::HexDigits
