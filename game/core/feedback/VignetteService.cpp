/*
 * Passes flash and pulse requests to the injected vignette manager together with that manager's
 * own colours, and does nothing while none is set.
 */
#include "game/core/feedback/VignetteService.h"

#include "game/core/feedback/VignetteManager.h"

PLATFORM_REGISTER_TYPE(Vexmire::VignetteService)

namespace Vexmire {

void VignetteService::Describe(Platform::TypeBuilder<VignetteService>& aType) {
    aType.Field("VignetteManager", &VignetteService::vignetteManager).Inject();
}

VignetteService& VignetteService::Flash(float aDuration) {
    if (vignetteManager != nullptr)
        vignetteManager->Flash(vignetteManager->defaultColor, vignetteManager->dangerColor, aDuration);
    return *this;
}

VignetteService& VignetteService::Pulse(float aDuration) {
    // The false leaves a running pulse as it is, so a repeated call neither restarts the beat nor
    // applies a new aDuration.
    if (vignetteManager != nullptr)
        vignetteManager->Pulse(false, vignetteManager->defaultColor, vignetteManager->pulseColor, aDuration);
    return *this;
}

VignetteService& VignetteService::StopPulse() {
    if (vignetteManager != nullptr)
        vignetteManager->StopPulse();
    return *this;
}

} // namespace Vexmire
