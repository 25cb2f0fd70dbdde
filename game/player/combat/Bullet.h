#pragma once
#include <cstdint>

#include "framework/pools/KelPoolable.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/physics/ContactHandler2D.h"

namespace Kelmont {
class KelEntity;
}
namespace Platform {
class Body2DComponent;
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
class TrailRenderer;
class Transform;
} // namespace Platform

namespace Vexmire {

class Explosive;
class Health;

/// Something fired that reports whether it has hit.
class IAmmunition {
public:
    virtual ~IAmmunition() = default;
    [[nodiscard]] virtual bool HasCollision() const = 0;
};

/// The pooled projectile of every gun, turret, launcher and grenade. `Execute` launches it with
/// one push of force; its collision handler records what it hit and freezes it; the bullet damage
/// system applies the hit on its next frame and retires it (`Kill`), and it goes back to its pool
/// after a 1.75 s afterglow. In grenade mode it carries its own `Explosive` and `Health` and
/// bounces until it touches a layer of `grenadeMask`, its life ends or its fuse burns down.
class Bullet : public Kelmont::KelPoolable, public Platform::ContactHandler2D, public IAmmunition {
public:
    static constexpr float kAfterglow = 1.75f; // seconds from Kill back to the pool

    // --- designer fields ---
    float lifeTime = 1.0f;                             // seconds a launched bullet flies
    Platform::LayerMask collisionMask;                 // layers of the fallback ray
    Platform::Ref<Platform::ParticleSystem> particles; // optional flight particles
    bool disableEffectOnHit = false;                   // on a hit the particles' object is switched off instead of stopped
    bool grenade = false;
    Platform::LayerMask grenadeMask; // layers on contact with which a grenade stops

    // --- the hit record and the shot's values ---
    bool Alive = false;
    float LifeTime = 0.0f; // seconds left; counted down by the bullet damage system
    float ImpactForce = 0.0f;
    Platform::Vec2 ImpactNormal;
    Platform::Vec2 ImpactPoint;
    float ImpulseForce = 0.0f; // push handed to a killed body
    Platform::Vec2 Direction;  // speed times the unit vector of the launch angle
    float Damage = 0.0f;
    bool Headshot = false; // set by a head trigger before the hit is processed

    [[nodiscard]] bool HasCollision() const override { return _hasCollision; }
    void SetHasCollision(bool aValue) { _hasCollision = aValue; }
    [[nodiscard]] Platform::SceneObject* Target() const { return _target.Get(); }
    [[nodiscard]] float Angle() const { return _startAngle; } // radians
    [[nodiscard]] Platform::Vec2 StartPoint() const { return _startPoint; }
    [[nodiscard]] float StartSpeed() const { return _startSpeed; }
    [[nodiscard]] float Mass() const;
    [[nodiscard]] Vexmire::Explosive* Explosive() const { return _explosive; }
    [[nodiscard]] Vexmire::Health* Health() const { return _health; }
    [[nodiscard]] Kelmont::KelEntity* Entity() const { return _entity; }

    /// Launches from aPosition at aAngle radians: `Direction` = aSpeed x (cos, sin), added to the
    /// body as a force. The caller took the bullet from its pool at aPosition.
    void Execute(Platform::Vec2 aPosition, float aAngle, float aSpeed, float aDamage, float aImpulse);
    /// The same, adding aForce instead (thrown shots, fireballs).
    void Execute(Platform::Vec2 aPosition, float aAngle, float aSpeed, float aDamage, float aImpulse, Platform::Vec2 aForce);
    /// Retired: not alive, back to the pool after the afterglow.
    void Kill();

    /// Records a hit (or, in grenade mode, a touch of the grenade mask) and freezes the bullet.
    void OnCollisionEnter2D(const Platform::Collision2D& aCollision) override;

    void OnWake() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<Bullet>& aType);

private:
    void Prepare(Platform::Vec2 aPosition, float aAngle, float aSpeed, float aDamage, float aImpulse);
    void BulletLogic(const Platform::Collision2D& aCollision);
    void GrenadeLogic(const Platform::Collision2D& aCollision);
    void ChooseTarget(const Platform::Collision2D& aCollision);
    /// Moves to aPoint, hides the sprite, stops the body and the particles.
    void Freeze(Platform::Vec2 aPoint);
    [[nodiscard]] bool SpriteShown() const;
    void TakenHandler();
    void PlacedHandler();

    Platform::Transform* _t = nullptr;
    Platform::Body2DComponent* _body = nullptr;
    Platform::SpriteRenderer* _sprite = nullptr;
    Platform::TrailRenderer* _trail = nullptr;
    Kelmont::KelEntity* _entity = nullptr;
    Vexmire::Explosive* _explosive = nullptr;
    Vexmire::Health* _health = nullptr;
    bool _hasTrail = false;
    bool _hasCollision = false;
    Platform::Ref<Platform::SceneObject> _target;
    float _startAngle = 0.0f; // radians
    Platform::Vec2 _startPoint;
    float _startSpeed = 0.0f;
    uint64_t _takenId = 0;
    uint64_t _placedId = 0;
};

} // namespace Vexmire
