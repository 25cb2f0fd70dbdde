#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/player/body/AnimationId.h"
#include "game/player/body/IDirectionProvider.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Body2DComponent;
class SceneObject;
class SkeletonAnimationComponent;
class TrackEntry;
class Transform;
struct SkeletonEvent;
} // namespace Platform

namespace Vexmire {

class CharacterSense;
class ThingPreset;

/// Drives the hero's rig: plays animations on three tracks (0 the base idle, 1 the legs, 2 the arms
/// and weapon) with a lock-and-queue rule, resolves animation names by `AnimationId` (the equipped
/// thing's list first), faces the rig left or right, tilts the body from the velocity, places the
/// aim targets of body and weapon arm, and turns named animation events into flags the player
/// systems consume.
///
/// A locked track keeps requests waiting until `UnlockAnim`; it keeps only the newest waiting
/// request per track, which is the one `UnlockAnim` plays.
class ProcedureAnimation : public Platform::SceneComponent, public IDirectionProvider {
public:
    struct AnimationItem {
        AnimationId id = AnimationId::IdleMain;
        std::string name;
        static void Describe(Platform::TypeBuilder<AnimationItem>& aType);
    };
    struct AnimationTrack {
        int trackIndex = -1;
        bool isLoop = true;
        bool isLock = false;
        std::shared_ptr<Platform::TrackEntry> track;
        std::string currentAnimation;
    };
    static constexpr int kTracks = 3;

    Platform::Ref<Platform::SkeletonAnimationComponent> skeletonAnimation;
    Platform::Ref<Platform::Transform> containerTransform;
    Platform::Ref<Platform::Transform> weaponAim;
    Platform::Ref<Platform::Transform> bodyAim;
    Platform::Ref<Platform::Transform> targetBrushLeft;
    Platform::Ref<Platform::Transform> followBrushLeft;
    Platform::Ref<Platform::Transform> dirBackBone;
    Platform::Ref<Platform::Transform> dirFrontBone;
    std::string hotPointSlot = "Hot_Point_Slot";
    std::string colletPointSlot = "Collet_Point_Slot";
    std::string magazinePointSlot = "Magazine_Point_Slot";
    Platform::Ref<Platform::SceneObject> rotationTarget;
    Platform::Ref<Platform::SceneObject> rotationRoot;
    Platform::Curve animTilt;
    Platform::Curve animTiltVertical;
    Platform::Vec2 offsetRange{0.3f, -0.6f}; // x: tilt range; y: weight of the falling tilt
    Platform::Vec2 minVelocity;              // full tilt leftward / falling
    Platform::Vec2 maxVelocity;              // full tilt rightward
    std::vector<AnimationItem> animations;
    bool hasLightEffect = false;
    Platform::Ref<Platform::Transform> lightEffectTransform;
    Platform::Vec3 defaultLightOffset;
    std::vector<AnimationItem> thingAnimations;

    // Event flags: set by the rig's events, cleared by their consumers.
    bool IsEffectFootStep = false;
    bool IsReloadEnded = false;
    bool IsDropMagazine = false;
    bool IsEffectCollet = false;
    bool IsReloadSound = false;
    bool IsFireEnded = false;

    [[nodiscard]] float Direction() const override { return _dir; }
    /// Stores a value that differs by more than 0.00001 and mirrors the rig by it.
    void SetDirection(float aDirection) override;
    [[nodiscard]] bool IsLeftDir() const;
    [[nodiscard]] bool IsRightDir() const;
    void SetLeftDir(bool aValue) { SetDirection(aValue ? -1.0f : 1.0f); }
    void SetRightDir(bool aValue) { SetDirection(aValue ? 1.0f : -1.0f); }
    /// -1 while the body moves left, else 1.
    [[nodiscard]] float VelocityDirection() const;
    /// The smoothed body velocity relative to a moving platform.
    [[nodiscard]] Platform::Vec2 Velocity() const { return _curVelocity; }
    /// Radians from the weapon's back bone to its front bone.
    [[nodiscard]] float HotPointAngle() const;
    [[nodiscard]] Platform::Vec2 HotPointPosition() const;
    [[nodiscard]] Platform::Vec2 ColletPosition() const;
    [[nodiscard]] Platform::Vec2 MagazinePosition() const;

    /// The rig name of aId: the thing's list first, then the hero's; "" and a warning when neither has it.
    [[nodiscard]] std::string GetAnimation(AnimationId aId) const;
    void PlayAnimation(int aTrack, AnimationId aId, bool aLoop, bool aLock = false, bool aForce = false);
    void PlayAnimation(int aTrack, const std::string& aName, bool aLoop, bool aLock = false, bool aForce = false);
    /// Clears the track's lock and plays its newest waiting request.
    void UnlockAnim(int aTrack);
    void SetBodyAnimation(AnimationId aId, bool aLoop);
    void SetBodyAnimation(const std::string& aName, bool aLoop);
    void ResetAnimations();
    void ApplyAnimationsFrom(const ThingPreset& aPreset);
    void ResetAnimationsFrom(const ThingPreset& aPreset);
    void SetLeftHandFollow(bool aFollow);
    void ApplyLightSettingsFrom(const ThingPreset& aPreset);
    void ResetLightSettingsFrom(const ThingPreset& aPreset);
    void UpdateMouseAiming(Platform::Vec3 aPoint, bool aAimAtTarget, float aVerticalOffset);

    /// The per-track records and the waiting requests.
    [[nodiscard]] const AnimationTrack& Track(int aTrack) const { return _animations[static_cast<size_t>(aTrack)]; }
    [[nodiscard]] const std::vector<AnimationTrack>& Queue() const { return _animationsQueue; }
    [[nodiscard]] const std::string& CurrentBodyAnimation() const { return _curBodyAnimation; }

    /// Reacts to a named rig event ("foot_step", "end_attack" …).
    void HandleEvent(const std::string& aName);
    /// The body tilt (the after-frame callback runs it).
    void UpdateTilt();

    void OnWake() override;
    void OnStart() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<ProcedureAnimation>& aType);

private:
    [[nodiscard]] bool HasTrack(int aTrack) const { return aTrack >= 0 && aTrack < kTracks; }
    std::shared_ptr<Platform::TrackEntry> SetOnRig(int aTrack, const std::string& aName, bool aLoop);
    [[nodiscard]] Platform::Vec2 PointPosition(const std::string& aSlot) const;
    void Subscribe();

    Platform::Ref<Platform::Body2DComponent> _body;
    Platform::Ref<CharacterSense> _sense;
    float _rootAngle = 90.0f;
    float _corretionAngle = 0.0f;
    float _dir = 1.0f;
    Platform::Vec2 _curVelocity;
    Platform::Vec3 _containerOffset;
    std::vector<AnimationTrack> _animations;
    std::vector<AnimationTrack> _animationsQueue;
    std::string _hotPoint, _colletPoint, _magazinePoint; // slots that held a point attachment at the last reset
    bool _isFollowBrushLeft = false;
    bool _isLockBodyAnim = false;
    std::string _curBodyAnimation;
    int _eventHandler = 0;
    Platform::SkeletonAnimationComponent* _subscribed = nullptr;
};

} // namespace Vexmire
