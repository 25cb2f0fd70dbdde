#pragma once
// Used only inside platform/camera2d.
#include <cmath>

namespace Platform::CameraSmoothing {

/// The share of the remaining gap to close in aDeltaTime seconds for a smoothness time constant
/// (seconds): 1 - e^(-dt / s), so the result does not depend on how the time is cut into frames
/// more than rounding does. A smoothness of 0 or less closes it at once.
inline float Step(float aDeltaTime, float aSmoothness) {
    if (aSmoothness <= 0.0f) {
        return 1.0f;
    }
    if (!(aDeltaTime > 0.0f)) {
        return 0.0f;
    }
    return 1.0f - std::exp(-aDeltaTime / aSmoothness);
}

} // namespace Platform::CameraSmoothing
