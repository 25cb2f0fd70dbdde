/*
 * Holds the glyph set of one gamepad model: the GUID text that identifies the model, and a linear
 * search from element id to sprite.
 */
#include "game/core/glyphs/ControllerGlyphs.h"

PLATFORM_REGISTER_TYPE(Vexmire::ControllerGlyphs)

namespace Vexmire {

// Text that does not parse yields the empty GUID instead of an error, and it is parsed anew on
// each call.
Platform::HardwareGuid HardwareJoystickMap::HardwareGuid() const { return Platform::Guid::Parse(guid).value_or(Platform::Guid::Empty()); }

void HardwareJoystickMap::Describe(Platform::TypeBuilder<HardwareJoystickMap>& aType) {
    aType.Field("name", &HardwareJoystickMap::name).Serialized();
    aType.Field("guid", &HardwareJoystickMap::guid).Serialized();
}

std::string ControllerGlyphs::GetGlyph(int aElementId, Platform::AxisRange aRange) const {
    for (const GlyphItem& item : glyphs) {
        // The first entry with the id decides, even if its sprite for aRange is empty; "?" is only
        // for ids without an entry.
        if (item.id == aElementId)
            return item.GetGlyph(aRange);
    }
    return std::string(GlyphTexts::kNoGamepadEntry);
}

void ControllerGlyphs::Describe(Platform::TypeBuilder<ControllerGlyphs>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("joystick", &ControllerGlyphs::joystick).Serialized();
    aType.Field("displayName", &ControllerGlyphs::displayName).Serialized();
    aType.Field("displayIcon", &ControllerGlyphs::displayIcon).Serialized();
    aType.Field("glyphs", &ControllerGlyphs::glyphs).Serialized();
}

} // namespace Vexmire
