#pragma once
#include <array>
#include <optional>

#include "game/core/data/ThingEnums.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class LineRenderer;
class SpriteRenderer;
class Transform;
} // namespace Platform

namespace Vexmire {

class ProcedureAnimation;

/// The weapon's laser sight. After every frame it finds where the muzzle points: a straight laser
/// (`Linear`) to the first solid hit, or a throw arc (`Curve`) that lands on the aim point. It gives
/// the point where bullets spawn (the wall's surface when the muzzle is pushed through a wall) and,
/// for throws, the launch angle and velocity. It computes all this also while hidden.
class PlayerLaserAiming : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::LineRenderer> linearLineRenderer; // four points
    Platform::Ref<Platform::LineRenderer> curveLineRenderer;  // any number of points
    Platform::Ref<Platform::Transform> laserPointer;          // the dot at the laser's end
    Platform::LayerMask collisionMask;                        // what stops the laser
    float length = 100.0f;                                    // laser range
    float offset = 2.0f;                                      // gap kept at both ends of the straight laser

    Platform::Vec2 ThrowForce; // launch velocity of a throw (x for a right-facing throw)
    float ThrowAngle = 0.0f;   // launch angle of a throw, degrees

    [[nodiscard]] Platform::Vec3 BulletPosition() const { return _bulletPosition; }
    [[nodiscard]] LaserAimingKind GetLaserAimingKind() const { return _aimingKind; }
    /// Stores the kind; when enabled and visible it also switches the line shown.
    void SetLaserAimingKind(LaserAimingKind aKind);
    [[nodiscard]] bool IsEnabled() const { return _isEnabled; }
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool IsLocked() const { return _isLockPointAndAngle; }
    [[nodiscard]] Platform::Vec3 From() const { return _from; }
    [[nodiscard]] Platform::Vec3 To() const { return _to; }
    [[nodiscard]] bool IsDotShown() const;
    void Enable(bool aEnable);
    void Show(bool aVisible);
    /// Freezes the muzzle point and angle for a shot.
    void BeginAttack();
    /// Takes the muzzle from the rig again at once and ends the freeze.
    void EndAttack();

    /// The sight's update for the current frame (run after every frame).
    void UpdateSight();

    /// The launch speed that lands a throw at angle aAngleDeg on a point aDistance ahead and aRise
    /// above under gravity aGravityY; none when no finite speed does (an unreachable point, a point
    /// on the launch line, a vertical throw).
    [[nodiscard]] static std::optional<float> ThrowSpeed(float aDistance, float aRise, float aGravityY, float aAngleDeg);
    /// The launch angle for the next frame from the aim line aFrom → aTo (about the line's
    /// elevation plus 11.31 degrees).
    [[nodiscard]] static float NextThrowAngle(Platform::Vec3 aFrom, Platform::Vec3 aTo);

    void OnWake() override;
    void OnAfterFrame() override;

    static void Describe(Platform::TypeBuilder<PlayerLaserAiming>& aType);

private:
    void TakeMuzzle();
    /// The ray from the muzzle; hits nearest first.
    int CastSight(Platform::Vec2 aDirection);
    /// The sight's start and end, and the dot: the first hit (the first solid one with aSolidOnly;
    /// only triggers keep the last end), or the full length. Returns the sight's direction.
    Platform::Vec2 FindEnd(bool aSolidOnly);
    void ShowDot(bool aShown);
    void PlaceDot();
    [[nodiscard]] bool IsBehindMuzzle() const;
    [[nodiscard]] Platform::Vec3 LiveBulletPosition() const;
    void UpdateStraight();
    void UpdateArc();
    void ShowLines();

    Platform::Ref<ProcedureAnimation> _animation;
    Platform::Ref<Platform::SpriteRenderer> _pointerSprite;
    Platform::Vec3 _bulletPosition;
    Platform::Vec2 _hotPoint;
    float _hotAngle = 0.0f; // radians
    bool _isLockPointAndAngle = false;
    Platform::Vec3 _from;
    Platform::Vec3 _to;
    bool _isEnabled = false;
    bool _isVisible = false;
    bool _dotShown = false;
    LaserAimingKind _aimingKind = LaserAimingKind::Linear;
    std::array<Platform::RaycastHit2D, 5> _raycastHits{};
};

} // namespace Vexmire
