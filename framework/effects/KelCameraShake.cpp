/*
 * Shakes cameras with routines, one per shake and camera. Every Shake overload ends in Start,
 * which draws one random seed and launches ShakeRoutine for each camera. Each routine updates its
 * own ShakeState, and Combine averages all states of that camera into the pose that is written, so
 * overlapping shakes share _states and _shakeCount. A shake ends by itself, through CancelShake at
 * once, or through CancelRoutine, which blends back to rest. The static helpers reach every
 * switched-on shaker through _components.
 */
#include "framework/effects/KelCameraShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/log/K.h"
#include "platform/core/Mat4.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelCameraShake)

namespace Kelmont {
namespace {

constexpr const char* kSender = "KelCameraShake";
constexpr size_t kCacheCapacity = 10; // cameras the blend-out caches hold without growing
// View space looks down negative z while the transform looks along positive z, so matrices built
// here flip that axis.
const Platform::Vec3 kEyeFlip(1.0f, 1.0f, -1.0f);

// The threshold is 0.5, not 0: a seed of (0.6, 0.2, -0.3) gives the signs 1, -1, -1.
[[nodiscard]] float Sign(float aValue) { return aValue > 0.5f ? 1.0f : -1.0f; }

// A shaker listed twice would be shaken twice by ShakeAll.
void AddOnce(std::vector<KelCameraShake*>& aList, KelCameraShake* aShaker) {
    if (std::find(aList.begin(), aList.end(), aShaker) == aList.end())
        aList.push_back(aShaker);
}

} // namespace

void KelCameraShake::Describe(Platform::TypeBuilder<KelCameraShake>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("cameras", &KelCameraShake::cameras).Serialized();
    aType.Field("presets", &KelCameraShake::presets).Serialized();
    aType.Field("shakeType", &KelCameraShake::shakeType).Serialized();
    aType.Field("numShakes", &KelCameraShake::numShakes).Serialized();
    aType.Field("shakeAmount", &KelCameraShake::shakeAmount).Serialized();
    aType.Field("rotationAmount", &KelCameraShake::rotationAmount).Serialized();
    aType.Field("distance", &KelCameraShake::distance).Serialized();
    aType.Field("speed", &KelCameraShake::speed).Serialized();
    aType.Field("decay", &KelCameraShake::decay).Serialized();
    aType.Field("multiplyByTimeScale", &KelCameraShake::multiplyByTimeScale).Serialized();
}

void KelCameraShake::OnSwitchOn() {
    _current = this;
    _matrixOffsetCache.reserve(kCacheCapacity);
    _matrixRotationCache.reserve(kCacheCapacity);
    _offsetCache.reserve(kCacheCapacity);
    _rotationCache.reserve(kCacheCapacity);
    _ignoreMatrixCache.reserve(kCacheCapacity);
    _ignorePositionCache.reserve(kCacheCapacity);
    // Empty references go first, so a list holding nothing else counts as empty and the fallbacks
    // below run: the camera on this object, then the main camera.
    std::erase_if(cameras, [](const Platform::Ref<Platform::Camera>& aCamera) { return aCamera.IsNone(); });
    if (cameras.empty()) {
        if (Platform::Camera* own = GetSceneObject().GetComponent<Platform::Camera>())
            cameras.emplace_back(own);
    }
    if (cameras.empty()) {
        if (Platform::Camera* main = Platform::Camera::Main())
            cameras.emplace_back(main);
    }
    if (cameras.empty())
        K::Editor::Warning("Can't find the Cameras!", kSender, this);
    // The shaker is listed even without cameras; Start then has nothing to loop over.
    AddOnce(_components, this);
}

void KelCameraShake::OnSwitchOff() { std::erase(_components, this); }

bool KelCameraShake::Shake(std::string_view aPresetName) {
    for (const auto& preset : presets) {
        // Null entries in the list are skipped.
        if (preset && preset->GetName() == aPresetName) {
            Shake(*preset);
            return true;
        }
    }
    K::Warning("Can't find `" + std::string(aPresetName) + "` preset!", kSender, this);
    return false;
}

void KelCameraShake::Shake(const KelCameraShakePreset& aPreset) {
    // The fields keep the preset's values afterwards, so a later plain Shake() repeats this
    // preset.
    shakeType = aPreset.shakeType;
    numShakes = aPreset.numShakes;
    shakeAmount = aPreset.shakeAmount;
    rotationAmount = aPreset.rotationAmount;
    distance = aPreset.distance;
    speed = aPreset.speed;
    decay = aPreset.decay;
    // The preset stores the opposite flag: ignoreTimeScale true means the swing is not scaled.
    multiplyByTimeScale = !aPreset.ignoreTimeScale;
    if (aPreset.rumble && !EventRumble.Empty())
        EventRumble.Invoke(aPreset.motorId, aPreset.motorForce, aPreset.motorDuration);
    Shake();
}

void KelCameraShake::Shake() { Start({shakeType, numShakes, shakeAmount, rotationAmount, distance, speed, decay, multiplyByTimeScale}); }

void KelCameraShake::Shake(ShakeType aShakeType, int aNumShakes, const Platform::Vec3& aShakeAmount, const Platform::Vec3& aRotationAmount,
                           float aDistance, float aSpeed, float aDecay, bool aMultiplyByTimeScale) {
    Start({aShakeType, aNumShakes, aShakeAmount, aRotationAmount, aDistance, aSpeed, aDecay, aMultiplyByTimeScale});
}

void KelCameraShake::Start(const ShakeValues& aValues) {
    if (!GetSceneObject().IsActiveInHierarchy())
        return; // routines need an active object
    // One seed for all cameras makes them swing in the same directions.
    const Platform::Vec3 seed = Platform::Random::Shared().InsideUnitSphere();
    // A copy: a routine's first step may not change the list, but a handler it raises might.
    const std::vector<Platform::Ref<Platform::Camera>> list = cameras;
    for (const Platform::Ref<Platform::Camera>& camera : list) {
        if (!camera.IsNone())
            StartRoutine(ShakeRoutine(camera, seed, aValues));
    }
}

int KelCameraShake::ShakeCount(const Platform::Camera& aCamera) const {
    // Uses find because operator[] would insert an entry for a camera that never shook.
    const auto found = _shakeCount.find(&aCamera);
    return found != _shakeCount.end() ? found->second : 0;
}

std::vector<KelCameraShake::ShakeState> KelCameraShake::States(const Platform::Camera& aCamera) const {
    std::vector<ShakeState> states;
    if (const auto found = _states.find(&aCamera); found != _states.end()) {
        // The states are copied, so the caller holds a snapshot that later steps do not change.
        for (const std::shared_ptr<ShakeState>& state : found->second)
            states.push_back(*state);
    }
    return states;
}

// The parameters are taken by value because the coroutine outlives the call in Start; references
// to its locals would dangle after the first suspension.
Platform::Routine KelCameraShake::ShakeRoutine(Platform::Ref<Platform::Camera> aCamera, Platform::Vec3 aSeed, ShakeValues aValues) {
    // 1. Start.
    if (_cancelling)
        co_await Platform::NextFrame{};
    Platform::Camera* camera = aCamera.Get();
    if (camera == nullptr)
        co_return;
    // Kept only as a map key, so the entries can still be found after the camera is destroyed.
    const Platform::Camera* key = camera;
    const float m1 = Sign(aSeed.x);
    const float m2 = Sign(aSeed.y);
    const float m3 = Sign(aSeed.z);
    if (!_shaking) {
        _shaking = true;
        EventStartShaking.Invoke(*this);
    }
    // Counted before EventPreShake, so a handler that calls ShakeCount already sees this shake.
    // Its state joins the list only further down.
    _shakeCount[camera] += 1;
    EventPreShake.Invoke(*this);
    int left = aValues.count;
    float dist = aValues.distance;
    float strength = 1.0f;
    double startTime = Platform::Time::SinceStart();
    // Read once, so a change of time scale during the shake does not alter the swing.
    const float scale = aValues.multiplyByTimeScale ? Platform::Time::TimeScale() : 1.0f;
    const Platform::Vec3 baseOffset;
    const Platform::Quat baseRotation = Platform::Quat::Identity();
    const Platform::Transform& transform = camera->GetTransform();
    auto state = std::make_shared<ShakeState>(aValues.type, transform.Position(), transform.Rotation());
    _states[camera].push_back(state);
    const Platform::Vec3& amount = aValues.amount;
    const Platform::Vec3& rotation = aValues.rotation;

    // 2. One step a frame until an end test holds.
    while (true) {
        // The camera may be destroyed between frames, so the reference is resolved again on each
        // step.
        camera = aCamera.Get();
        if (camera == nullptr) {
            Forget(key); // the camera was destroyed: nothing left to restore
            co_return;
        }
        // A count of 0 or less ends the shake before its first step.
        const bool outOfCycles = left <= 0;
        // Strength starts at 1 and falls with each cycle. At decay 0.2 it drops under 0.001 after
        // 31 cycles, so with few cycles the count ends the shake first. A shake without rotation
        // skips this test.
        const bool rotationFaded = rotation.SqrLength() > 0.00001f && strength <= MIN_ROTATION_VALUE;
        const bool tooSmall =
            amount.SqrLength() > 0.00001f && std::fabs(aValues.distance) > 0.00001f && aValues.distance <= MIN_SHAKE_VALUE;
        if (outOfCycles || rotationFaded || tooSmall)
            break;
        // The subtraction is done in double and only the small difference becomes a float, which
        // keeps the phase smooth when the game has run for a long time.
        const float phase = static_cast<float>((Platform::Time::SinceStart() - startTime) * aValues.speed);
        const float s = std::sin(phase);
        const float c = std::cos(phase);
        // y follows the cosine while x and z follow the sine, so the path is a loop and not a
        // straight line. At phase 0 with amount 1 and distance 0.1 the position is (0, 0.1 or
        // -0.1, 0).
        state->_shakePosition = baseOffset + Platform::Vec3(s * m1 * amount.x, c * m2 * amount.y, s * m3 * amount.z) * dist * scale;
        const Platform::Vec3 euler = Platform::Vec3(c * m1 * rotation.x, s * m2 * rotation.y, c * m3 * rotation.z) * strength * scale;
        state->_shakeRotation = baseRotation * Platform::Quat::Euler(euler);

        Platform::Vec3 offset;
        Platform::Quat combined;
        // Includes the latest state of every other shake of this camera. Each routine writes the
        // full average, so whichever steps last in a frame leaves a pose that counts them all.
        Combine(_states[camera], offset, combined);
        EventShakeOffset.Invoke(offset, combined);
        Platform::Transform& cameraTransform = camera->GetTransform();
        // The local pose is replaced, not added to, so a position shake takes local zero and
        // identity as the rest pose. Put the camera under a parent to place it elsewhere.
        if (aValues.type == ShakeType::LocalPosition) {
            cameraTransform.SetLocalPosition(offset);
            cameraTransform.SetLocalRotation(combined);
        } else {
            // A matrix shake leaves the transform untouched and changes only the view. With no
            // offset and no rotation the product is the flipped world-to-local matrix.
            camera->SetWorldToCameraMatrix(Platform::Mat4::TRS(offset, combined, kEyeFlip) * cameraTransform.WorldToLocal());
        }

        // One cycle is a full turn of phase, about 0.126 seconds at speed 50. The phase restarts
        // from the current time, so the overshoot is dropped and a long frame uses up one cycle at
        // most.
        if (phase > 2.0f * std::numbers::pi_v<float>) {
            startTime = Platform::Time::SinceStart();
            left -= 1;
            // The clamp stops a decay above 1 from reversing the swing and a negative one from
            // growing it. With 0.2 the distance goes 0.1, 0.08, 0.064.
            const float keep = std::clamp(1.0f - aValues.decay, 0.0f, 1.0f);
            dist *= keep;
            strength *= keep;
        }
        co_await Platform::NextFrame{};
    }

    // 3. End.
    int& count = _shakeCount[camera];
    count -= 1;
    EventPostShake.Invoke(*this);
    // Tested after EventPostShake, so if a handler starts another shake of this camera, the count
    // stays above 0 and the camera is not reset under it.
    if (count == 0) {
        _shaking = false;
        ResetCamera(*camera);
        EventEndShaking.Invoke(*this);
    } else {
        // Only this shake's state goes; the others keep running and now average without it.
        std::erase(_states[camera], state);
    }
}

void KelCameraShake::Combine(const StateList& aStates, Platform::Vec3& aOffset, Platform::Quat& aRotation) const {
    aOffset = Platform::Vec3();
    aRotation = Platform::Quat::Identity();
    if (aStates.empty())
        return;
    Platform::Quat sum(0.0f, 0.0f, 0.0f, 0.0f);
    for (const std::shared_ptr<ShakeState>& state : aStates) {
        // Subtracted because the offset goes into the view, which moves opposite to the camera.
        // Two states at y 0.1 and -0.04 give -0.03 after the division.
        aOffset = aOffset - state->_shakePosition;
        const Platform::Quat& r = state->_shakeRotation;
        // q and -q are the same rotation: add each on the side of the running sum.
        const float sign = Platform::Quat::Dot(sum, r) > 0.0f ? 1.0f : -1.0f;
        sum = Platform::Quat(sum.x + sign * r.x, sum.y + sign * r.y, sum.z + sign * r.z, sum.w + sign * r.w);
    }
    aOffset = aOffset / static_cast<float>(aStates.size());
    const float length = std::sqrt(Platform::Quat::Dot(sum, sum));
    // The first state's rotation stands in when the sum is too short to divide by.
    Platform::Quat average = aStates.front()->_shakeRotation;
    if (length > 0.0001f)
        average = Platform::Quat(sum.x / length, sum.y / length, sum.z / length, sum.w / length);
    const float norm = 1.0f / std::sqrt(Platform::Quat::Dot(average, average));
    aRotation = Platform::Quat(average.x * norm, average.y * norm, average.z * norm, average.w * norm);
}

// aCamera may point to a destroyed camera, so it serves as a key and is not dereferenced.
void KelCameraShake::Forget(const Platform::Camera* aCamera) {
    _states.erase(aCamera);
    _shakeCount.erase(aCamera);
    // Other cameras may still be shaking, so the flag drops only when no count is left above 0.
    if (std::none_of(_shakeCount.begin(), _shakeCount.end(), [](const auto& aEntry) { return aEntry.second > 0; }))
        _shaking = false;
}

void KelCameraShake::ResetCamera(Platform::Camera& aCamera) {
    aCamera.ResetWorldToCameraMatrix();
    _states[&aCamera].clear();
}

// Neither form of CancelShake raises EventPostShake or EventEndShaking, so callbacks waiting for
// the end are not called.
void KelCameraShake::CancelShake() {
    if (!_shaking || _cancelling)
        return;
    _shaking = false;
    StopAllRoutines();
    for (const Platform::Ref<Platform::Camera>& ref : cameras) {
        Platform::Camera* camera = ref.Get();
        if (camera == nullptr)
            continue;
        // The stopped routines never reach their own decrement, so the count is cleared here.
        if (auto found = _shakeCount.find(camera); found != _shakeCount.end())
            found->second = 0;
        ResetCamera(*camera);
    }
}

void KelCameraShake::CancelShake(float aTime) {
    if (!_shaking || _cancelling)
        return;
    // Must come before StartRoutine, or it would stop the blend as well. The states stay in place
    // because CancelRoutine reads them to learn how each camera was shaken.
    StopAllRoutines();
    if (!GetSceneObject().IsActiveInHierarchy())
        return;
    StartRoutine(CancelRoutine(aTime));
}

Platform::Routine KelCameraShake::CancelRoutine(float aTime) {
    // 1. What each camera shows now, and which way it was shaken.
    _matrixOffsetCache.clear();
    _matrixRotationCache.clear();
    _offsetCache.clear();
    _rotationCache.clear();
    _ignoreMatrixCache.clear();
    _ignorePositionCache.clear();
    std::vector<Platform::Ref<Platform::Camera>> list = cameras;
    for (const Platform::Ref<Platform::Camera>& ref : list) {
        Platform::Camera* camera = ref.Get();
        // A destroyed camera still gets an entry in every cache, so index i matches list[i]
        // throughout.
        Platform::Mat4 view = Platform::Mat4::Scale(kEyeFlip);
        Platform::Vec3 localPosition;
        Platform::Quat localRotation;
        if (camera != nullptr) {
            const Platform::Transform& transform = camera->GetTransform();
            // Multiplying by local-to-world cancels the world-to-local factor that ShakeRoutine
            // applied, which leaves the shake's own matrix. Its last column is the offset.
            view = camera->WorldToCameraMatrix() * transform.LocalToWorld();
            localPosition = transform.LocalPosition();
            localRotation = transform.LocalRotation();
        }
        _matrixOffsetCache.emplace_back(view(0, 3), view(1, 3), view(2, 3));
        const Platform::Mat4 frame = view.Inverse() * Platform::Mat4::Scale(kEyeFlip);
        const Platform::Vec4 forward = frame.Column(2);
        const Platform::Vec4 up = frame.Column(1);
        _matrixRotationCache.push_back(
            Platform::Quat::LookRotation(Platform::Vec3(forward.x, forward.y, forward.z), Platform::Vec3(up.x, up.y, up.z)));
        _offsetCache.push_back(localPosition);
        _rotationCache.push_back(localRotation);
        // One matrix shake and one position shake make both flags false, so both poses are
        // blended. A camera with no states keeps both true, so the blend leaves it alone.
        bool allMatrix = true;
        bool allPosition = true;
        if (camera != nullptr) {
            if (auto found = _shakeCount.find(camera); found != _shakeCount.end())
                found->second = 0;
            StateList& states = _states[camera];
            for (const std::shared_ptr<ShakeState>& state : states) {
                if (!allMatrix && !allPosition)
                    break;
                allMatrix = allMatrix && state->_shakeType == ShakeType::CameraMatrix;
                allPosition = allPosition && state->_shakeType == ShakeType::LocalPosition;
            }
            states.clear();
        }
        _ignoreMatrixCache.push_back(allPosition);
        _ignorePositionCache.push_back(allMatrix);
    }
    float t = 0.0f;
    // From here both forms of CancelShake return early, so a second cancel cannot stop this blend.
    _cancelling = true;

    // 3. Blend every frame until the time is up.
    while (t < aTime) {
        const float f = std::clamp(t / aTime, 0.0f, 1.0f);
        for (size_t i = 0; i < list.size(); ++i) {
            Platform::Camera* camera = list[i].Get();
            if (camera == nullptr)
                continue;
            Platform::Transform& transform = camera->GetTransform();
            if (!_ignoreMatrixCache[i]) {
                const Platform::Vec3 offset = Platform::Vec3::Lerp(_matrixOffsetCache[i], Platform::Vec3(), f);
                const Platform::Quat rotation = Platform::Quat::Slerp(_matrixRotationCache[i], transform.Rotation(), f);
                camera->SetWorldToCameraMatrix(Platform::Mat4::TRS(offset, rotation, kEyeFlip) * transform.WorldToLocal());
            }
            if (!_ignorePositionCache[i]) {
                transform.SetLocalPosition(Platform::Vec3::Lerp(_offsetCache[i], Platform::Vec3(), f));
                transform.SetLocalRotation(Platform::Quat::Slerp(_rotationCache[i], Platform::Quat::Identity(), f));
            }
        }
        t += Platform::Time::DeltaTime();
        co_await Platform::NextFrame{};
    }

    // 4. Finish at rest.
    for (size_t i = 0; i < list.size(); ++i) {
        Platform::Camera* camera = list[i].Get();
        if (camera == nullptr)
            continue;
        if (!_ignoreMatrixCache[i])
            camera->ResetWorldToCameraMatrix();
        if (!_ignorePositionCache[i]) {
            camera->GetTransform().SetLocalPosition(Platform::Vec3());
            camera->GetTransform().SetLocalRotation(Platform::Quat::Identity());
        }
    }
    _shaking = false;
    _cancelling = false;
}

void KelCameraShake::ShakeAll() {
    // GetComponents returns a copy, so a handler that switches a shaker on or off does not disturb
    // this loop.
    for (KelCameraShake* shaker : GetComponents())
        shaker->Shake();
}

void KelCameraShake::ShakeAll(const ShakeCallback& aCallback) {
    for (KelCameraShake* shaker : GetComponents()) {
        // Added before the shake because one with no cycles ends in its first step and raises the
        // event right away.
        if (aCallback)
            shaker->EventEndShaking.Add(aCallback);
        shaker->Shake();
    }
}

void KelCameraShake::ShakeAll(ShakeType aShakeType, int aNumShakes, const Platform::Vec3& aShakeAmount,
                              const Platform::Vec3& aRotationAmount, float aDistance, float aSpeed, float aDecay, bool aMultiplyByTimeScale,
                              const ShakeCallback& aCallback) {
    for (KelCameraShake* shaker : GetComponents()) {
        // The default callback is an empty std::function, which would throw if it were called.
        if (aCallback)
            shaker->EventEndShaking.Add(aCallback);
        shaker->Shake(aShakeType, aNumShakes, aShakeAmount, aRotationAmount, aDistance, aSpeed, aDecay, aMultiplyByTimeScale);
    }
}

void KelCameraShake::CancelAllShakes() {
    for (KelCameraShake* shaker : GetComponents())
        shaker->CancelShake();
}

void KelCameraShake::CancelAllShakes(float aTime) {
    for (KelCameraShake* shaker : GetComponents())
        shaker->CancelShake(aTime);
}

} // namespace Kelmont
