#pragma once
#include <string_view>

namespace Vexmire {

/// Glyph texts that carry meaning for the screens that show them.
namespace GlyphTexts {
inline constexpr std::string_view kUnset = "key_unset";                        // the action is unknown or has no usable binding
inline constexpr std::string_view kNoKeyEntry = ":none:";                      // a key or mouse element missing from its table
inline constexpr std::string_view kNoGamepadEntry = "?";                       // a gamepad element missing from its model's set
inline constexpr std::string_view kUnknownName = "<Unknown>";                  // a gamepad model without an entry
inline constexpr std::string_view kUnknownIcon = "ico_unknown_controller";     // its icon
inline constexpr std::string_view kDefaultDisplayIcon = "ico_unknown_gamepad"; // a glyph set's icon until the data names one
} // namespace GlyphTexts

} // namespace Vexmire
