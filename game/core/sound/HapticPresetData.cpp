/*
 * Registers the two-form vibration asset and picks the form that suits the device.
 */
#include "game/core/sound/HapticPresetData.h"

PLATFORM_REGISTER_TYPE(Vexmire::HapticPresetData)

namespace Vexmire {

void HapticPresetData::Item::Describe(Platform::TypeBuilder<Item>& aType) {
    aType.Field("kind", &Item::kind).Serialized();
    aType.Field("simpleHaptic", &Item::simpleHaptic).Serialized();
    aType.Field("duration", &Item::duration).Serialized();
    aType.Field("amplitude", &Item::amplitude).Serialized();
    aType.Field("frequency", &Item::frequency).Serialized();
    aType.Field("enabled", &Item::enabled).Serialized();
}

void HapticPresetData::Describe(Platform::TypeBuilder<HapticPresetData>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("haptic", &HapticPresetData::haptic).Serialized();
    aType.Field("nonHaptic", &HapticPresetData::nonHaptic).Serialized();
}

// The reference points into this asset, so it must not outlive it. Each form has its own enabled
// flag, false by default: enabling only `haptic` leaves devices that get `nonHaptic` still.
const HapticPresetData::Item& HapticPresetData::GetPreset() const {
    return Platform::Haptics::Instance().MeetsAdvancedRequirements() ? haptic : nonHaptic;
}

} // namespace Vexmire
