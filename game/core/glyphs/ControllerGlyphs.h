#pragma once
#include <string>
#include <vector>

#include "game/core/glyphs/GlyphItem.h"
#include "game/core/glyphs/GlyphTexts.h"
#include "platform/assets/Asset.h"
#include "platform/input/InputTypes.h"

namespace Vexmire {

/// Which gamepad model a glyph set is for: the input mapping's hardware type of the model.
struct HardwareJoystickMap {
    std::string name; // designer label of the model
    std::string guid; // the model's hardware GUID as text ("030000005e040000e002000000000000" or with hyphens)

    /// The GUID the text spells; the empty GUID when it spells none.
    [[nodiscard]] Platform::HardwareGuid HardwareGuid() const;

    static void Describe(Platform::TypeBuilder<HardwareJoystickMap>& aType);
};

/// The glyph set of one gamepad model (a data asset of type "ControllerGlyphs").
class ControllerGlyphs : public Platform::Asset {
public:
    HardwareJoystickMap joystick;                                           // the model this set is for
    std::string displayName = std::string(GlyphTexts::kUnknownName);        // name shown for the gamepad
    std::string displayIcon = std::string(GlyphTexts::kDefaultDisplayIcon); // icon sprite shown for the gamepad
    std::vector<GlyphItem> glyphs;                                          // one entry per element, first match wins

    /// The sprite of element aElementId for a binding reading aRange: "?" for an element without an
    /// entry, "" for a range its entry has no picture for.
    [[nodiscard]] std::string GetGlyph(int aElementId, Platform::AxisRange aRange) const;

    static void Describe(Platform::TypeBuilder<ControllerGlyphs>& aType);
};

} // namespace Vexmire
