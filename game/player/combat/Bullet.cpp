/*
 * Carries one pooled shot from take to retirement and records its hit without applying it.
 * `TakenHandler` clears the previous life, `Execute` stores the shot's values and pushes the body,
 * and a collision callback fills the impact fields, freezes the bullet and raises `_hasCollision`
 * for the damage system to read. The take must come before `Execute`, because only the take sets
 * `Alive`, refills `LifeTime` and switches the body's simulation back on. A bullet without a body,
 * sprite, trail or particles skips the steps that need them.
 */
#include "game/player/combat/Bullet.h"

#include <cmath>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/utils/KelAngle.h"
#include "framework/utils/KelPhysic.h"
#include "game/creatures/ObjectPart.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Health.h"
#include "platform/core/Quat.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::Bullet)

namespace Vexmire {

namespace {
constexpr float kFallbackRayLength = 100.0f;
}

void Bullet::Describe(Platform::TypeBuilder<Bullet>& aType) {
    aType.Base<Kelmont::KelPoolable>().Name("Bullet");
    aType.Field("lifeTime", &Bullet::lifeTime).Serialized();
    aType.Field("collisionMask", &Bullet::collisionMask).Serialized();
    aType.Field("particles", &Bullet::particles).Serialized();
    aType.Field("disableEffectOnHit", &Bullet::disableEffectOnHit).Serialized();
    aType.Field("grenade", &Bullet::grenade).Serialized();
    aType.Field("grenadeMask", &Bullet::grenadeMask).Serialized();
}

void Bullet::OnWake() {
    Platform::SceneObject& object = GetSceneObject();
    _t = &GetTransform();
    _body = object.GetComponent<Platform::Body2DComponent>();
    _sprite = object.GetComponent<Platform::SpriteRenderer>();
    _entity = object.GetComponent<Kelmont::KelEntity>();
    _explosive = object.GetComponent<Vexmire::Explosive>();
    _health = object.GetComponent<Vexmire::Health>();
    _trail = object.GetComponent<Platform::TrailRenderer>();
    _hasTrail = _trail != nullptr;
    if (_hasTrail && _sprite != nullptr) {
        _trail->SetSortingLayerName(_sprite->SortingLayerName());
        _trail->SetSortingOrder(_sprite->SortingOrder());
    }
    // Both handlers capture `this`; the ids are kept so `OnDestroyed` can remove them before the
    // object goes.
    _takenId = EventExtractedFromPool.Add([this] { TakenHandler(); });
    _placedId = EventPlacedToPool.Add([this] { PlacedHandler(); });
    // A template saved inactive wakes only when its copy is first taken, after the take's events
    // were raised: the first take is handled here.
    if (Pool() != nullptr && !IsInPool())
        TakenHandler();
}

void Bullet::OnDestroyed() {
    EventExtractedFromPool.Remove(_takenId);
    EventPlacedToPool.Remove(_placedId);
    KelPoolable::OnDestroyed();
}

float Bullet::Mass() const {
    Platform::Body2D* body = _body != nullptr ? _body->TryBody() : nullptr;
    return body != nullptr ? body->Mass() : 0.0f;
}

// A pooled body keeps its velocity while it waits in the pool; it is cleared here so a bullet
// that missed does not carry its old flight into the next shot.
void Bullet::TakenHandler() {
    _target.Reset();
    Alive = true;
    LifeTime = lifeTime;
    _hasCollision = false;
    // `Freeze` hid the sprite at the last hit; if it stayed hidden, `BulletLogic` would ignore new
    // contacts.
    if (_sprite != nullptr)
        _sprite->SetEnabled(true);
    if (_body != nullptr) {
        _body->Body().SetSimulated(true).SetVelocity({0.0f, 0.0f}).SetAngularVelocity(0.0f);
    }
    if (_hasTrail)
        _trail->Clear();
    if (_entity != nullptr)
        Kelmont::KelEngine::AddEntity(*_entity);
}

void Bullet::PlacedHandler() {
    if (_entity != nullptr)
        Kelmont::KelEngine::RemoveEntity(*_entity);
}

// Sets up everything but the push. `aPosition` does not move the bullet: it is stored as the
// origin of the fallback ray and, through `StartPoint`, of the ray along which a killed body is
// pushed. `aAngle` is in radians, while the body and the transform get degrees. With an angle of
// pi/2 and a speed of 20, the rotation is 90 and `Direction` is about (0, 20).
void Bullet::Prepare(Platform::Vec2 aPosition, float aAngle, float aSpeed, float aDamage, float aImpulse) {
    Headshot = false;
    _hasCollision = false;
    ImpulseForce = aImpulse;
    Damage = aDamage;
    if (grenade && _explosive != nullptr) {
        // The damage system may have set this charge's `FuseDelay` to 0 in its last life, so the
        // charge is reset before the fuse is started, not after.
        if (_health != nullptr)
            _health->Reset();
        _explosive->Reset();
        _explosive->ActivateFuse();
    }
    if (Platform::ParticleSystem* effect = particles.Get()) {
        effect->GetSceneObject().SetActive(true);
        effect->Clear();
        effect->Simulate(0.0f);
        effect->Play();
    }
    if (_hasTrail)
        _trail->Clear();
    const float degrees = aAngle * Kelmont::KelAngle::RadToDeg;
    if (_body != nullptr)
        _body->Body().SetAngularVelocity(0.0f).SetRotation(degrees);
    _t->SetRotation(Platform::Quat::Euler(0.0f, 0.0f, degrees));
    _startAngle = aAngle;
    _startPoint = aPosition;
    _startSpeed = aSpeed;
    Direction = Platform::Vec2(aSpeed * std::cos(aAngle), aSpeed * std::sin(aAngle));
}

void Bullet::Execute(Platform::Vec2 aPosition, float aAngle, float aSpeed, float aDamage, float aImpulse) {
    Prepare(aPosition, aAngle, aSpeed, aDamage, aImpulse);
    // `Direction` goes in as a force, not as a velocity, so the resulting speed also depends on
    // the body's mass.
    if (_body != nullptr)
        _body->Body().AddForce(Direction, Platform::ForceMode2D::Force);
}

// `Direction` still comes from the angle and speed, so a later push on the victim follows the
// launch angle even where `aForce` points elsewhere.
void Bullet::Execute(Platform::Vec2 aPosition, float aAngle, float aSpeed, float aDamage, float aImpulse, Platform::Vec2 aForce) {
    Prepare(aPosition, aAngle, aSpeed, aDamage, aImpulse);
    if (_body != nullptr)
        _body->Body().AddForce(aForce, Platform::ForceMode2D::Force);
}

// `LifeTime` changes meaning here, from flight time left to afterglow left. The damage system
// returns the bullet to its pool once it has run down to 0.
void Bullet::Kill() {
    Alive = false;
    LifeTime = kAfterglow;
}

void Bullet::OnCollisionEnter2D(const Platform::Collision2D& aCollision) {
    if (grenade)
        GrenadeLogic(aCollision);
    else
        BulletLogic(aCollision);
}

// Doubles as the test for a hit already recorded, since `Freeze` hides the sprite. A bullet with
// no sprite always counts as shown and relies on `Freeze` stopping its body.
bool Bullet::SpriteShown() const { return _sprite == nullptr || _sprite->IsEnabled(); }

void Bullet::ChooseTarget(const Platform::Collision2D& aCollision) {
    _target = ObjectPart::OwnerOf(Platform::Physics2D::ObjectOf(aCollision.Collider));
}

void Bullet::BulletLogic(const Platform::Collision2D& aCollision) {
    if (!SpriteShown())
        return; // a hit is recorded already
    Platform::Body2D* body = _body != nullptr ? _body->TryBody() : nullptr;
    if (const Platform::ContactPoint2D* contact = aCollision.FirstContact()) {
        ChooseTarget(aCollision);
        // Measured before `Freeze`, which sets the body's velocity to 0.
        ImpactForce =
            body != nullptr && contact->Collider != nullptr ? Kelmont::KelPhysic::GetCollisionForce(*body, *contact->Collider) : 0.0f;
        ImpactNormal = contact->Normal;
        ImpactPoint = contact->Point;
    } else {
        // The ray retraces the shot from its start point along the launch angle. It supplies
        // point, normal and force, while the target still comes from the collision itself.
        const Platform::Vec2 along(std::cos(_startAngle), std::sin(_startAngle));
        const Platform::RaycastHit2D hit = Platform::Physics2D::Raycast(_startPoint, along, kFallbackRayLength, collisionMask);
        if (!hit) {
            // Nothing to hit: the bullet retires where it is, with no target and no hit recorded,
            // so nothing of an earlier life is applied again.
            _target.Reset();
            const Platform::Vec3 here = _t->Position();
            Freeze({here.x, here.y});
            Kill();
            return;
        }
        ChooseTarget(aCollision);
        ImpactForce = body != nullptr ? Kelmont::KelPhysic::GetCollisionForce(*body, *hit.Collider) : 0.0f;
        ImpactNormal = hit.Normal;
        ImpactPoint = hit.Point;
    }
    Freeze(ImpactPoint);
    _hasCollision = true;
}

void Bullet::GrenadeLogic(const Platform::Collision2D& aCollision) {
    const Platform::ContactPoint2D* contact = aCollision.FirstContact();
    if (!SpriteShown() || contact == nullptr)
        return;
    // The mask is tested against the layer of the owner, which may differ from that of the touched
    // collider, so the target has to be chosen first. A bounce therefore updates `_target` but
    // leaves `_hasCollision` false.
    ChooseTarget(aCollision);
    Platform::SceneObject* target = _target.Get();
    if (target == nullptr || !grenadeMask.Contains(target->GetLayer()))
        return; // it bounces on
    Platform::Body2D* body = _body != nullptr ? _body->TryBody() : nullptr;
    ImpactForce = body != nullptr && contact->Collider != nullptr ? Kelmont::KelPhysic::GetCollisionForce(*body, *contact->Collider) : 0.0f;
    ImpactNormal = contact->Normal;
    ImpactPoint = contact->Point;
    Freeze(ImpactPoint);
    _hasCollision = true;
}

void Bullet::Freeze(Platform::Vec2 aPoint) {
    _t->SetPosition({aPoint.x, aPoint.y, 0.0f});
    if (_sprite != nullptr)
        _sprite->SetEnabled(false);
    if (_body != nullptr) {
        Platform::Body2D& body = _body->Body();
        body.SetVelocity({0.0f, 0.0f});
        body.SetSimulated(false);
    }
    if (Platform::ParticleSystem* effect = particles.Get()) {
        if (disableEffectOnHit)
            effect->GetSceneObject().SetActive(false);
        else
            effect->Stop();
    }
}

} // namespace Vexmire
