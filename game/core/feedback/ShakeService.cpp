#include "game/core/feedback/ShakeService.h"

#include "framework/effects/KelCameraShake.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"

PLATFORM_REGISTER_TYPE(Vexmire::ShakeService)

namespace Vexmire {

void ShakeService::Describe(Platform::TypeBuilder<ShakeService>& aType) { aType.Field("ShakeCamera", &ShakeService::ShakeCamera).Inject(); }

void ShakeService::AddedToEngine() {
    _inEngine = true;
    (void)SettingsBoxLoader::Shared();
}

void ShakeService::RemovedFromEngine() { _inEngine = false; }

bool ShakeService::Allowed() const {
    if (!_inEngine || ShakeCamera == nullptr)
        return false; // not in the engine, or no shaker
    // The shared record is asked at each shake, so a changed setting takes effect at once.
    return SettingsBoxLoader::Shared().cameraShake;
}

ShakeService& ShakeService::Shake(std::string_view aShakeName) {
    if (!aShakeName.empty() && Allowed())
        ShakeCamera->Shake(aShakeName);
    return *this;
}

ShakeService& ShakeService::Shake(const Kelmont::KelCameraShakePreset* aPreset) {
    if (aPreset != nullptr && Allowed())
        ShakeCamera->Shake(*aPreset);
    return *this;
}

} // namespace Vexmire
