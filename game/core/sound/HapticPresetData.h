#pragma once

#include "game/core/sound/HapticKind.h"
#include "platform/assets/Asset.h"
#include "platform/services/Haptics.h"

namespace Vexmire {

/// A vibration in two forms: one for devices with a rich motor, one for the rest
/// ({"type": "HapticPresetData", …} in *.asset.json).
class HapticPresetData : public Platform::Asset {
public:
    struct Item {
        HapticKind kind = HapticKind::Simple;
        Platform::HapticPattern simpleHaptic = Platform::HapticPattern::Selection; // for Simple
        float duration = 0.0f;                                                     // seconds, >= 0, for Constant
        float amplitude = 0.0f;                                                    // 0..1, for Emphasis and Constant
        float frequency = 0.0f;                                                    // 0..1, for Emphasis and Constant
        bool enabled = false;                                                      // off: the item never vibrates

        static void Describe(Platform::TypeBuilder<Item>& aType);
    };

    Item haptic;    // on devices that meet the advanced requirements
    Item nonHaptic; // on the others

    /// `haptic` when the device meets the advanced requirements, else `nonHaptic`.
    [[nodiscard]] const Item& GetPreset() const;

    static void Describe(Platform::TypeBuilder<HapticPresetData>& aType);
};

} // namespace Vexmire
