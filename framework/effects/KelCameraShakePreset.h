#pragma once
#include "platform/assets/Asset.h"
#include "platform/core/Vec3.h"

namespace Kelmont {

/// A named camera shake ({"type": "KelCameraShakePreset", …} in *.asset.json), found by its
/// asset name. For now its values are carried only; the shaker that plays them is still to come.
class KelCameraShakePreset : public Platform::Asset {
public:
    int numShakes = 2;                                       // oscillation cycles
    Platform::Vec3 shakeAmount = Platform::Vec3(1, 1, 1);    // position swing per axis (times distance)
    Platform::Vec3 rotationAmount = Platform::Vec3(1, 1, 1); // rotation swing per axis, degrees
    float distance = 0.1f;                                   // world units
    float speed = 50.0f;                                     // radians per second of game time
    float decay = 0.2f;                                      // fraction lost per cycle

    static void Describe(Platform::TypeBuilder<KelCameraShakePreset>& aType);
};

} // namespace Kelmont
