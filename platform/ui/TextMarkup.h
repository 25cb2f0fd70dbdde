#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color32.h"

namespace Platform {

/// One character of marked-up text with the colour the markup gives it.
struct StyledCharacter {
    char32_t Character = 0;
    Color32 Colour;
};

/// Reads "[RRGGBB]…[-]" colour markup: "[RRGGBB]" (or "[RRGGBBAA]") sets the colour of what
/// follows, "[-]" goes back to the colour before it. Anything else in brackets is plain text.
/// aBase is the colour outside any markup; a markup colour keeps the base alpha unless it names one.
[[nodiscard]] std::vector<StyledCharacter> ParseColourMarkup(std::u32string_view aText, const Color32& aBase, bool aMarkupEnabled = true);

/// The text with markup removed.
[[nodiscard]] std::string StripColourMarkup(std::string_view aUtf8);

} // namespace Platform
