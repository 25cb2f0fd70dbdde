/*
 * Picks the glyph set for a gamepad model by comparing hardware GUIDs in list order. Sprite
 * lookups go through TryGetController, which falls back to the default set, while names and icons
 * go through Find, which does not. A model without a set can therefore show the default set's
 * sprites under the unknown name and icon.
 */
#include "game/core/glyphs/ControllerGlyphsList.h"

#include "framework/log/K.h"

PLATFORM_REGISTER_TYPE(Vexmire::ControllerGlyphsList)

namespace Vexmire {

using Kelmont::K;

const ControllerGlyphs* ControllerGlyphsList::Find(const Platform::HardwareGuid& aGuid) const {
    for (const auto& controller : controllers) {
        // Empty slots in the data are skipped, so they must be tested before the GUID is read.
        if (controller != nullptr && controller->joystick.HardwareGuid() == aGuid)
            return controller.get();
    }
    return nullptr;
}

void ControllerGlyphsList::GetNameAndIcon(const Platform::HardwareGuid& aGuid, std::string& aName, std::string& aIcon) const {
    // Both outputs are filled first, so a miss still overwrites whatever the caller passed in.
    aName = std::string(GlyphTexts::kUnknownName);
    aIcon = std::string(GlyphTexts::kUnknownIcon);
    if (const ControllerGlyphs* found = Find(aGuid)) {
        aName = found->displayName;
        aIcon = found->displayIcon;
    }
}

bool ControllerGlyphsList::TryGetController(const Platform::HardwareGuid& aGuid, std::shared_ptr<ControllerGlyphs>& aPreset) const {
    for (const auto& controller : controllers) {
        if (controller != nullptr && controller->joystick.HardwareGuid() == aGuid) {
            aPreset = controller;
            return true;
        }
    }
    aPreset = defaultController;
    // The flag is static, so a miss in one list also silences the others until ResetWarning.
    if (!_warn) {
        K::Warning("Controller Glyphs for GUID `" + aGuid.ToString() + "` not found, used default preset.", "CotrollerGlyphsList");
        _warn = true;
    }
    return true;
}

std::string ControllerGlyphsList::GetGlyph(const Platform::HardwareGuid& aGuid, int aElementId, Platform::AxisRange aRange) const {
    std::shared_ptr<ControllerGlyphs> preset;
    TryGetController(aGuid, preset);
    // Reached when the model has no set and defaultController is null; this warning has no
    // once-only flag and repeats on each such call.
    if (preset == nullptr) {
        // The data leaves the default set out: nothing to show, which reads as "key_unset".
        K::Warning("No default glyph set in `" + Path() + "`; gamepad glyph left empty", "CotrollerGlyphsList");
        return {};
    }
    return preset->GetGlyph(aElementId, aRange);
}

void ControllerGlyphsList::Describe(Platform::TypeBuilder<ControllerGlyphsList>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("defaultController", &ControllerGlyphsList::defaultController).Serialized();
    aType.Field("controllers", &ControllerGlyphsList::controllers).Serialized();
}

} // namespace Vexmire
