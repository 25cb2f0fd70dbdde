#include "framework/effects/KelCameraShakePreset.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelCameraShakePreset)

namespace Kelmont {

void KelCameraShakePreset::Describe(Platform::TypeBuilder<KelCameraShakePreset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("numShakes", &KelCameraShakePreset::numShakes).Serialized();
    aType.Field("shakeAmount", &KelCameraShakePreset::shakeAmount).Serialized();
    aType.Field("rotationAmount", &KelCameraShakePreset::rotationAmount).Serialized();
    aType.Field("distance", &KelCameraShakePreset::distance).Serialized();
    aType.Field("speed", &KelCameraShakePreset::speed).Serialized();
    aType.Field("decay", &KelCameraShakePreset::decay).Serialized();
}

} // namespace Kelmont
