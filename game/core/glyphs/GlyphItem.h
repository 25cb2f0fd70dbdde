#pragma once
#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/input/InputTypes.h"

namespace Vexmire {

/// The pictures of one gamepad element: the whole axis or button, and its two halves.
struct GlyphItem {
    std::string name;          // designer label, not read by the game
    int id = 0;                // the element's identifier id on the gamepad
    std::string glyph;         // sprite for the whole axis or the button
    std::string glyphPositive; // sprite for the positive half (buttons are bound by their positive half)
    std::string glyphNegative; // sprite for the negative half

    /// The sprite for a binding that reads aRange of the element; "" for a range it has no picture for.
    [[nodiscard]] const std::string& GetGlyph(Platform::AxisRange aRange) const;

    static void Describe(Platform::TypeBuilder<GlyphItem>& aType);
};

} // namespace Vexmire
