#include "framework/effects/KelCameraShake.h"

#include "framework/log/K.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelCameraShake)

namespace Kelmont {

void KelCameraShake::Describe(Platform::TypeBuilder<KelCameraShake>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("presets", &KelCameraShake::presets).Serialized();
}

bool KelCameraShake::Shake(std::string_view aPresetName) {
    for (const auto& preset : presets) {
        if (preset && preset->GetName() == aPresetName) {
            Shake(*preset);
            return true;
        }
    }
    K::Warning("Shake preset `" + std::string(aPresetName) + "` is not in the list of `" + GetName() + "`; no shake.", "KelCameraShake",
               this);
    return false;
}

void KelCameraShake::Shake(const KelCameraShakePreset& aPreset) {
    ++_shakeCount;
    EventShakeRequested.Invoke(aPreset);
}

} // namespace Kelmont
