#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/glyphs/ControllerGlyphs.h"
#include "platform/assets/Asset.h"

namespace Vexmire {

/// The glyph sets of every gamepad model the game knows, and the set for all others (a data asset
/// of type "ControllerGlyphsList").
class ControllerGlyphsList : public Platform::Asset {
public:
    std::shared_ptr<ControllerGlyphs> defaultController;        // for models without an entry; the data must set it
    std::vector<std::shared_ptr<ControllerGlyphs>> controllers; // by model, first match wins

    /// The name and icon shown for a model: those of its set, or "<Unknown>" and
    /// "ico_unknown_controller" when it has none.
    void GetNameAndIcon(const Platform::HardwareGuid& aGuid, std::string& aName, std::string& aIcon) const;
    /// The set of the model, or else the default set. The first time in the process that a model
    /// has no set, a warning names it; later misses are silent. True whenever a set was given.
    bool TryGetController(const Platform::HardwareGuid& aGuid, std::shared_ptr<ControllerGlyphs>& aPreset) const;
    /// The sprite of an element of the model for a binding reading aRange.
    [[nodiscard]] std::string GetGlyph(const Platform::HardwareGuid& aGuid, int aElementId, Platform::AxisRange aRange) const;

    /// Whether the missing-model warning was given in this process.
    [[nodiscard]] static bool HasWarned() { return _warn; }
    /// Lets the next missing model warn again (tests).
    static void ResetWarning() { _warn = false; }

    static void Describe(Platform::TypeBuilder<ControllerGlyphsList>& aType);

private:
    [[nodiscard]] const ControllerGlyphs* Find(const Platform::HardwareGuid& aGuid) const;

    static inline bool _warn = false; // process-wide: one warning per run, whichever model
};

} // namespace Vexmire
