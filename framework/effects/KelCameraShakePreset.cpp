/*
 * Registers the shake preset as an asset type and binds its members to text keys, all marked as
 * serialized. Nothing is computed here: the preset is plain data, and the header's initialisers
 * give a new preset its values.
 */
#include "framework/effects/KelCameraShakePreset.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelCameraShakePreset)

namespace Kelmont {

void KelCameraShakePreset::Describe(Platform::TypeBuilder<KelCameraShakePreset>& aType) {
    aType.Base<Platform::Asset>();
    // The key strings are written apart from the member pointers, so renaming a member does not
    // rename its key.
    aType.Field("shakeType", &KelCameraShakePreset::shakeType).Serialized();
    aType.Field("numShakes", &KelCameraShakePreset::numShakes).Serialized();
    aType.Field("shakeAmount", &KelCameraShakePreset::shakeAmount).Serialized();
    aType.Field("rotationAmount", &KelCameraShakePreset::rotationAmount).Serialized();
    aType.Field("distance", &KelCameraShakePreset::distance).Serialized();
    aType.Field("speed", &KelCameraShakePreset::speed).Serialized();
    aType.Field("decay", &KelCameraShakePreset::decay).Serialized();
    aType.Field("ignoreTimeScale", &KelCameraShakePreset::ignoreTimeScale).Serialized();
    aType.Field("rumble", &KelCameraShakePreset::rumble).Serialized();
    aType.Field("motorId", &KelCameraShakePreset::motorId).Serialized();
    aType.Field("motorForce", &KelCameraShakePreset::motorForce).Serialized();
    aType.Field("motorDuration", &KelCameraShakePreset::motorDuration).Serialized();
}

} // namespace Kelmont
