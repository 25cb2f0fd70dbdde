/*
 * Ties a scene object's transform to a body in the physics world. Body makes the native body on
 * first demand from the serialized fields, and Release takes it down together with the joints and
 * colliders attached to it. PushTransform carries outside moves of the object to the body, and
 * PullTransform carries the body's motion back. Both record the last agreed pose, which is how a
 * move by someone else is told from the body's own.
 */
#include "platform/physics/Body2DComponent.h"

#include <cmath>

#include "platform/physics/Collider2DComponent.h"
#include "platform/physics/Joint2DComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Platform {

namespace {
float AngleOf(const Transform& aTransform) { return aTransform.EulerAngles().z; }

// Compares by the shortest way round, so 180 and -180 are the same: their difference of 360 leaves
// a remainder of 0. The tolerance absorbs rounding in the angle conversions.
bool SameAngle(float aA, float aB) {
    const float delta = std::remainder(aA - aB, 360.0f);
    return std::abs(delta) < 1e-4f;
}
} // namespace

void Body2DComponent::Describe(TypeBuilder<Body2DComponent>& aType) {
    aType.Base<SceneComponent>().Name("Body2D");
    aType.Field("bodyType", &Body2DComponent::bodyType).Serialized();
    aType.Field("mass", &Body2DComponent::mass).Serialized();
    aType.Field("useAutoMass", &Body2DComponent::useAutoMass).Serialized();
    aType.Field("linearDrag", &Body2DComponent::linearDrag).Serialized();
    aType.Field("angularDrag", &Body2DComponent::angularDrag).Serialized();
    aType.Field("gravityScale", &Body2DComponent::gravityScale).Serialized();
    aType.Field("freezeRotation", &Body2DComponent::freezeRotation).Serialized();
    aType.Field("simulated", &Body2DComponent::simulated).Serialized();
    aType.Field("continuous", &Body2DComponent::continuous).Serialized();
}

Body2DComponent::~Body2DComponent() { Release(); }

Body2D& Body2DComponent::Body() {
    if (_body == nullptr) {
        const Transform& transform = GetTransform();
        BodyDef2D def;
        def.Name = GetSceneObject().GetName();
        def.Type = bodyType;
        def.Position = {transform.Position().x, transform.Position().y};
        def.Rotation = AngleOf(transform);
        def.Mass = mass;
        def.LinearDrag = linearDrag;
        def.AngularDrag = angularDrag;
        def.GravityScale = gravityScale;
        def.FreezeRotation = freezeRotation;
        // A collider or joint may ask for the body while this component is off; it is then made
        // but stays out of the simulation until OnSwitchOn.
        def.Simulated = simulated && IsActiveAndEnabled();
        def.ContinuousCollision = continuous;
        _body = &Physics2D::World().CreateBody(def);
        _body->UserData = this;
        if (useAutoMass)
            _body->SetAutoMass(true);
        _body->SetTarget(&Physics2D::AcquireRelay(GetSceneObject()));
        // The body starts at this pose, so the first PushTransform does not take it for a move.
        _writtenPosition = transform.Position();
        _writtenAngle = def.Rotation;
        Physics2D::Register(*this);
    }
    return *_body;
}

// Makes the body if needed. The simulated field is read again at each switch-on, so it overrides a
// SetSimulated made on the body before.
void Body2DComponent::OnSwitchOn() { Body().SetSimulated(simulated); }

void Body2DComponent::OnSwitchOff() {
    if (_body != nullptr) {
        _body->SetSimulated(false);
    }
}

// The destructor calls Release as well; after this call _body is null, so the second one returns
// at once without touching the scene object.
void Body2DComponent::OnDestroyed() { Release(); }

void Body2DComponent::Release() {
    if (_body == nullptr) {
        return;
    }
    // Joints and colliders hold the body's parts: they go first.
    for (Joint2DComponent* joint : std::vector<Joint2DComponent*>(_joints)) {
        joint->Release();
    }
    // Both loops run over copies, so a Release that detaches itself through RemoveJoint or
    // RemoveCollider does not upset the iteration.
    for (Collider2DComponent* collider : std::vector<Collider2DComponent*>(_colliders)) {
        collider->Release();
    }
    Physics2D::Unregister(*this);
    // The body lets go of the relay before the relay is given back at the end, so it is never left
    // with a stale target.
    _body->SetTarget(nullptr);
    Physics2D::World().DestroyBody(*_body);
    _body = nullptr;
    Physics2D::ReleaseRelay(GetSceneObject());
}

void Body2DComponent::PushTransform() {
    if (_body == nullptr) {
        return;
    }
    const Transform& transform = GetTransform();
    const Vec3 position = transform.Position();
    const float angle = AngleOf(transform);
    if (!(position == _writtenPosition) || !SameAngle(angle, _writtenAngle)) {
        // Someone moved the object: the body follows at once.
        _body->SetPosition({position.x, position.y}).SetRotation(angle);
        // Recorded at once, so the same move is not applied again on the next call, which would
        // overwrite motion the solver has added since.
        _writtenPosition = position;
        _writtenAngle = angle;
    }
}

// Skips static and unsimulated bodies, whose pose the solver does not change. The object's depth
// and its x and y angles are kept, as the body knows only a position in the plane and the angle
// about z.
void Body2DComponent::PullTransform() {
    if (_body == nullptr || _body->Type() == BodyType2D::Static || !_body->Simulated()) {
        return;
    }
    Transform& transform = GetTransform();
    const Vec2 position = _body->Position();
    const Vec3 euler = transform.EulerAngles();
    transform.SetPosition({position.x, position.y, transform.Position().z});
    transform.SetRotation(Quat::Euler(euler.x, euler.y, _body->Rotation()));
    // Read back from the transform rather than copied from the body: the round trip may round or
    // wrap values, for example 450 degrees to 90, and PushTransform would take the difference for
    // a move.
    _writtenPosition = transform.Position();
    _writtenAngle = AngleOf(transform);
}

void Body2DComponent::AddCollider(Collider2DComponent& aCollider) { _colliders.push_back(&aCollider); }
// Removes by address and does nothing when the collider is not in the list, so detaching twice is
// harmless.
void Body2DComponent::RemoveCollider(Collider2DComponent& aCollider) { std::erase(_colliders, &aCollider); }
void Body2DComponent::AddJoint(Joint2DComponent& aJoint) { _joints.push_back(&aJoint); }
void Body2DComponent::RemoveJoint(Joint2DComponent& aJoint) { std::erase(_joints, &aJoint); }

} // namespace Platform

PLATFORM_REGISTER_TYPE(Platform::Body2DComponent)
