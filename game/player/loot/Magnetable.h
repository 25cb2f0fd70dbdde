#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Body2DComponent;
class BoxCollider2DComponent;
class CircleCollider2DComponent;
class TrailRenderer;
} // namespace Platform

namespace Vexmire {

/// The physical side of a pick-up: a started pick-up (`Spawn`, done for every dropped thing) may be
/// pulled by a magnet once its delay has run out; while pulled its colliders are triggers, so it
/// flies through the level to the magnet. A pick-up placed in a level is not started unless the
/// designer sets `spawnOnStart`; otherwise it is only collected on touch.
class Magnetable : public Platform::SceneComponent {
public:
    bool isActive = true;        // the pick-up may be pulled
    float magnetismDelay = 0.5f; // seconds after a start before it can be pulled
    bool spawnOnStart = false;   // a placed pick-up that starts as if dropped when it starts
    float Delay = 0.1f;          // seconds left before it can be pulled

    /// `isActive`, started and not collected, and the delay has run out.
    [[nodiscard]] bool IsAvail() const { return isActive && _isAvail && Delay <= 0.0f; }
    /// Stores the flag and switches the body's simulation with it.
    void SetAvail(bool aAvail);
    [[nodiscard]] bool IsMagneting() const { return _isMagneting; }

    /// Started: available, simulated, not pulled, `Delay` = `magnetismDelay`, colliders solid, trail cleared.
    void Spawn();
    /// Pulled: both colliders become triggers.
    void BeginMagneting();
    /// Not pulled: both colliders solid again.
    void EndMagneting();
    /// The velocity becomes, per component, the midpoint of the current one and (cos, sin)(aAngleRad) × aForce.
    void ApplyVelocity(float aForce, float aAngleRad);

    void OnWake() override;
    void OnStart() override;

    static void Describe(Platform::TypeBuilder<Magnetable>& aType);

private:
    void SetColliderTriggers(bool aTrigger);

    bool _isAvail = false;
    bool _isMagneting = false;
    Platform::Ref<Platform::Body2DComponent> _body;
    Platform::Ref<Platform::TrailRenderer> _trail;
    Platform::Ref<Platform::BoxCollider2DComponent> _box;
    Platform::Ref<Platform::CircleCollider2DComponent> _circle;
};

} // namespace Vexmire
