#pragma once

#include "framework/core/ISystem.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

class VignetteManager;

/// The HUD's damage flash and low-health pulse, in the designer's colours of the boot scene's
/// `VignetteManager`.
class VignetteService : public Kelmont::ISystem {
public:
    VignetteManager* vignetteManager = nullptr; // injected; the boot scene's, lives for the run

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

    /// A flash from the resting colour to the danger colour and back over aDuration seconds.
    VignetteService& Flash(float aDuration);
    /// Starts the pulse (resting to pulse colour, aDuration seconds a beat) unless it is on.
    VignetteService& Pulse(float aDuration);
    VignetteService& StopPulse();

    static void Describe(Platform::TypeBuilder<VignetteService>& aType);
};

} // namespace Vexmire
