/*
 * Holds what a pick-up needs to be drawn to a magnet: an availability flag that also switches the
 * body's simulation, a pulled flag and a countdown. Spawn resets all three and makes the colliders
 * solid; BeginMagneting and EndMagneting then switch them to triggers and back, while
 * ApplyVelocity bends the flight. The component references are taken in OnWake and tested at each
 * use, so a pick-up may lack any of these parts.
 */
#include "game/player/loot/Magnetable.h"

#include <cmath>

#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void Magnetable::SetAvail(bool aAvail) {
    // The flag is stored even when there is no body to simulate, so IsAvail works without physics.
    _isAvail = aAvail;
    if (Platform::Body2DComponent* body = _body.Get()) {
        if (Platform::Body2D* b = body->TryBody())
            b->SetSimulated(aAvail);
    }
}

void Magnetable::Spawn() {
    SetAvail(true);
    _isMagneting = false;
    // Nothing in this class counts Delay down; IsAvail stays false until a caller has brought it
    // to 0 or below.
    Delay = magnetismDelay;
    SetColliderTriggers(false);
    if (Platform::TrailRenderer* trail = _trail.Get())
        trail->Clear();
}

void Magnetable::BeginMagneting() {
    _isMagneting = true;
    SetColliderTriggers(true);
}

void Magnetable::EndMagneting() {
    _isMagneting = false;
    SetColliderTriggers(false);
}

void Magnetable::ApplyVelocity(float aForce, float aAngleRad) {
    Platform::Body2DComponent* body = _body.Get();
    Platform::Body2D* b = body != nullptr ? body->TryBody() : nullptr;
    if (b == nullptr)
        return;
    const Platform::Vec2 current = b->Velocity();
    const Platform::Vec2 pull{std::cos(aAngleRad) * aForce, std::sin(aAngleRad) * aForce};
    // Each call closes half the gap to the pull, so the turn is smooth: a velocity of (4, 0) with
    // force 10 at a right angle becomes (2, 5).
    b->SetVelocity({(current.x + pull.x) * 0.5f, (current.y + pull.y) * 0.5f});
}

void Magnetable::SetColliderTriggers(bool aTrigger) {
    if (Platform::BoxCollider2DComponent* box = _box.Get())
        box->SetTrigger(aTrigger);
    if (Platform::CircleCollider2DComponent* circle = _circle.Get())
        circle->SetTrigger(aTrigger);
}

void Magnetable::OnWake() {
    Platform::SceneObject& object = GetSceneObject();
    _body = object.GetComponent<Platform::Body2DComponent>();
    _trail = object.GetComponentInChildren<Platform::TrailRenderer>(true);
    _box = object.GetComponent<Platform::BoxCollider2DComponent>();
    _circle = object.GetComponent<Platform::CircleCollider2DComponent>();
}

void Magnetable::OnStart() {
    if (spawnOnStart)
        Spawn();
}

void Magnetable::Describe(Platform::TypeBuilder<Magnetable>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("isActive", &Magnetable::isActive).Serialized();
    aType.Field("magnetismDelay", &Magnetable::magnetismDelay).Serialized();
    aType.Field("spawnOnStart", &Magnetable::spawnOnStart).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::Magnetable)
