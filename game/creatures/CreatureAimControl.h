#pragma once
#include <string>
#include <vector>

#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

namespace Platform {
class InputPlayer;
class Transform;
} // namespace Platform

namespace Vexmire {

class CameraManager;
class CreatureAnimation;
class Game;

/// A turret's aim: moves an aim point (a child of the creature) towards a target or, while idle,
/// between look-around points of the row of its facing, and places the body and weapon aim bones
/// on it each frame. A double press of the fire action aims at the mouse.
///
/// Rows of look-around points need two entries or more, and the right row at least as many as the
/// left; shorter rows, and missing aim transforms, are reported once and that step is skipped.
class CreatureAimControl : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::SkeletonAnimationComponent> skeletonAnimation;
    Platform::Ref<Platform::Transform> aimTransform;
    Platform::Curve aimCurve;
    Platform::Ref<Platform::Transform> containerTransform;
    Platform::Ref<Platform::Transform> weaponAim;
    Platform::Ref<Platform::Transform> bodyAim;
    std::vector<Platform::Ref<Platform::Transform>> aimPointsLeft;
    std::vector<Platform::Ref<Platform::Transform>> aimPointsRight;

    Vexmire::Game* game = nullptr;                   // injected
    Vexmire::CameraManager* cameraManager = nullptr; // injected

    /// Starts an aim move to a world point; with aIsFlip the creature turns to face it.
    void SetAimOn(const Platform::Vec3& aPosition, bool aIsFlip);
    /// Aims at the next look-around point of the row of its facing.
    void SeeOnNextIdlePoint(float aDuration);
    /// Aims, turning, at the current look-around point of the other side's row.
    void Flip(float aDuration);
    [[nodiscard]] Platform::Vec3 GetMouseWorldPosition() const;
    void UpdateMouseAiming(const Platform::Vec3& aMousePosition, bool aAimToTarget, float aVerticalOffset);

    [[nodiscard]] bool IsAiming() const { return _isAiming; }
    [[nodiscard]] int CurrentAimPointIndex() const { return _currentAimPointIndex; }
    [[nodiscard]] float AimDuration() const { return _aimDuration; }
    [[nodiscard]] Platform::Vec3 ToAimPosition() const { return _toAimPosition; }

    void OnWake() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<CreatureAimControl>& aType);

private:
    [[nodiscard]] bool RowsUsable() const;
    void WarnOnce(const std::string& aWhat);

    Platform::Vec3 _containerOffset;
    CreatureAnimation* _creatureAnimation = nullptr;
    Platform::InputPlayer* _raw = nullptr;
    float _aimTime = 0.0f;
    float _aimDuration = 0.5f;
    bool _isAiming = false;
    Platform::Vec3 _fromAimPosition;
    Platform::Vec3 _toAimPosition;
    int _currentAimPointIndex = 0;
    bool _aimPointIndexReverse = false;
    std::vector<std::string> _warned;
};

} // namespace Vexmire
