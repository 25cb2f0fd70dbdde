#pragma once
#include <cstdint>

#include "platform/assets/Asset.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Vec3.h"

namespace Kelmont {

/// How a shake moves a camera: through its world-to-camera (view) matrix, leaving the transform
/// alone, or through the camera transform's local position and rotation.
enum class KelCameraShakeType : int32_t { CameraMatrix = 0, LocalPosition = 1 };
inline const Platform::EnumInfo& DescribeEnum(KelCameraShakeType) {
    static const auto info = Platform::EnumInfo::Make<KelCameraShakeType>(
        "KelCameraShakeType", {{"CameraMatrix", KelCameraShakeType::CameraMatrix}, {"LocalPosition", KelCameraShakeType::LocalPosition}});
    return info;
}

/// A named camera shake ({"type": "KelCameraShakePreset", …} in *.asset.json), found by its
/// asset name.
class KelCameraShakePreset : public Platform::Asset {
public:
    KelCameraShakeType shakeType = KelCameraShakeType::CameraMatrix;
    int numShakes = 2;                                       // oscillation cycles
    Platform::Vec3 shakeAmount = Platform::Vec3(1, 1, 1);    // position swing per axis (times distance)
    Platform::Vec3 rotationAmount = Platform::Vec3(1, 1, 1); // rotation swing per axis, degrees
    float distance = 0.1f;                                   // world units
    float speed = 50.0f;                                     // radians per second of game time
    float decay = 0.2f;                                      // fraction lost per cycle, 0..1
    bool ignoreTimeScale = false;                            // swings do not shrink with the time scale
    bool rumble = false;                                     // also raise the shaker's rumble event
    int motorId = 0;                                         // the rumble's motor
    float motorForce = 0.0f;                                 // the rumble's force, 0..1
    float motorDuration = 0.0f;                              // the rumble's length, seconds

    static void Describe(Platform::TypeBuilder<KelCameraShakePreset>& aType);
};

} // namespace Kelmont
