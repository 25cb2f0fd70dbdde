#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/effects/KelCameraShakePreset.h"
#include "platform/core/Quat.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Camera;
}

namespace Kelmont {

/// Shakes its cameras: a decaying oscillation of position and rotation a few cycles long, set by
/// named presets. Several shakes of one camera average out. Each shake of each camera is a
/// routine of this component (first step in the frame it starts, then one a frame), so stopping
/// the component's routines abandons every shake and blend-out at once. Every switched-on shaker
/// is listed for the static helpers (`ShakeAll`, `CancelAllShakes`).
class KelCameraShake : public Platform::SceneComponent {
public:
    using ShakeType = KelCameraShakeType;
    using ShakeDelegate = KelEvent<KelCameraShake&>;
    using ShakeRumbleDelegate = KelEvent<int, float, float>; // motor id, force, duration (seconds)
    using ShakeOffsetDelegate = KelEvent<const Platform::Vec3&, const Platform::Quat&>;
    using ShakeCallback = std::function<void(KelCameraShake&)>;

    static constexpr float MIN_SHAKE_VALUE = 0.001f;    // a started distance at most this ends the shake
    static constexpr float MIN_ROTATION_VALUE = 0.001f; // a decayed strength at most this ends it

    /// One running shake of one camera: where the camera stood when it began (kept, never read)
    /// and its current contribution.
    struct ShakeState {
        ShakeType _shakeType = ShakeType::CameraMatrix;
        Platform::Vec3 _startPosition;
        Platform::Quat _startRotation;
        Platform::Vec3 _shakePosition;
        Platform::Quat _shakeRotation;

        ShakeState(ShakeType aShakeType, const Platform::Vec3& aPosition, const Platform::Quat& aRotation)
            : _shakeType(aShakeType), _startPosition(aPosition), _startRotation(aRotation), _shakePosition(aPosition),
              _shakeRotation(aRotation) {}
    };

    ShakeDelegate EventStartShaking;      // idle to shaking
    ShakeDelegate EventEndShaking;        // the last shake of a camera ended
    ShakeDelegate EventPreShake;          // a shake routine started
    ShakeDelegate EventPostShake;         // a shake routine ended by itself
    ShakeRumbleDelegate EventRumble;      // a rumbling preset was shaken
    ShakeOffsetDelegate EventShakeOffset; // every step, the combined offset and rotation

    std::vector<Platform::Ref<Platform::Camera>> cameras;       // found at switch-on when empty
    std::vector<std::shared_ptr<KelCameraShakePreset>> presets; // {"asset": "Data/Shakes/…"}, by asset name
    ShakeType shakeType = ShakeType::CameraMatrix;              // the values `Shake()` uses
    int numShakes = 2;                                          // oscillation cycles
    Platform::Vec3 shakeAmount = Platform::Vec3(1, 1, 1);       // position swing per axis (times distance)
    Platform::Vec3 rotationAmount = Platform::Vec3(1, 1, 1);    // rotation swing per axis, degrees
    float distance = 0.1f;                                      // position swing scale, world units
    float speed = 50.0f;                                        // phase speed, radians per second of game time
    float decay = 0.2f;                                         // fraction lost per cycle
    bool multiplyByTimeScale = true;                            // swings scale by the time scale at the start

    /// The shaker switched on last; none before any or once it is destroyed.
    [[nodiscard]] static KelCameraShake* Current() { return _current.Get(); }

    /// Shakes with the first preset of that asset name; false (warning) when none has it.
    bool Shake(std::string_view aPresetName);
    /// Copies the preset into the shaker's fields, raises the rumble when asked, and shakes.
    void Shake(const KelCameraShakePreset& aPreset);
    /// Shakes every camera with the shaker's fields and one shared random seed.
    void Shake();
    /// The same with these values; the shaker's fields stay as they are.
    void Shake(ShakeType aShakeType, int aNumShakes, const Platform::Vec3& aShakeAmount, const Platform::Vec3& aRotationAmount,
               float aDistance, float aSpeed, float aDecay, bool aMultiplyByTimeScale);
    /// Ends every shake at once and restores the cameras; nothing when idle or blending out.
    void CancelShake();
    /// Blends every camera back to rest over aTime seconds of frame time; nothing when idle or blending out.
    void CancelShake(float aTime);
    [[nodiscard]] bool IsShaking() const { return _shaking; }
    [[nodiscard]] bool IsCancelling() const { return _cancelling; }
    /// The running shakes of aCamera (0 for a camera that never shook).
    [[nodiscard]] int ShakeCount(const Platform::Camera& aCamera) const;
    /// The states of aCamera's running shakes, oldest first (empty for a camera at rest).
    [[nodiscard]] std::vector<ShakeState> States(const Platform::Camera& aCamera) const;

    /// The switched-on shakers, in the order they switched on.
    [[nodiscard]] static std::vector<KelCameraShake*> GetComponents() { return _components; }
    static void ShakeAll();
    /// aCallback joins each shaker's `EventEndShaking` before it shakes.
    static void ShakeAll(const ShakeCallback& aCallback);
    static void ShakeAll(ShakeType aShakeType, int aNumShakes, const Platform::Vec3& aShakeAmount, const Platform::Vec3& aRotationAmount,
                         float aDistance, float aSpeed, float aDecay, bool aMultiplyByTimeScale, const ShakeCallback& aCallback = {});
    static void CancelAllShakes();
    static void CancelAllShakes(float aTime);

    void OnSwitchOn() override;
    void OnSwitchOff() override;

    static void Describe(Platform::TypeBuilder<KelCameraShake>& aType);

private:
    struct ShakeValues {
        ShakeType type;
        int count;
        Platform::Vec3 amount;
        Platform::Vec3 rotation;
        float distance;
        float speed;
        float decay;
        bool multiplyByTimeScale;
    };
    using StateList = std::vector<std::shared_ptr<ShakeState>>;

    void Start(const ShakeValues& aValues);
    Platform::Routine ShakeRoutine(Platform::Ref<Platform::Camera> aCamera, Platform::Vec3 aSeed, ShakeValues aValues);
    Platform::Routine CancelRoutine(float aTime);
    void Combine(const StateList& aStates, Platform::Vec3& aOffset, Platform::Quat& aRotation) const;
    void ResetCamera(Platform::Camera& aCamera);
    void Forget(const Platform::Camera* aCamera);

    static inline Platform::Ref<KelCameraShake> _current;
    static inline std::vector<KelCameraShake*> _components;

    bool _shaking = false;
    bool _cancelling = false;
    std::vector<Platform::Vec3> _matrixOffsetCache;
    std::vector<Platform::Quat> _matrixRotationCache;
    std::vector<Platform::Vec3> _offsetCache;
    std::vector<Platform::Quat> _rotationCache;
    std::vector<bool> _ignoreMatrixCache;   // per camera: all its shakes were position shakes
    std::vector<bool> _ignorePositionCache; // per camera: all its shakes were matrix shakes
    std::unordered_map<const Platform::Camera*, StateList> _states;
    std::unordered_map<const Platform::Camera*, int> _shakeCount;
};

} // namespace Kelmont
