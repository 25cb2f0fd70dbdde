/*
 * Bridges a scene component to a collider owned by the physics world. Collider() makes it on
 * demand once the component is awake, attaches it to a parent body if one is found, and registers
 * it; Release undoes those steps. PushPose then carries layer and transform changes over, and
 * Place sends a pose only when it differs from the last one sent. The setters write the
 * component's field first, so a value set before the collider exists is used when it is made.
 */
#include "platform/physics/Collider2DComponent.h"

#include <cmath>

#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Platform {

void Collider2DComponent::Describe(TypeBuilder<Collider2DComponent>& aType) {
    aType.Base<SceneComponent>().Name("Collider2D");
    aType.Field("isTrigger", &Collider2DComponent::isTrigger).Serialized();
    aType.Field("offset", &Collider2DComponent::offset).Serialized();
    aType.Field("friction", &Collider2DComponent::friction).Serialized();
    aType.Field("bounciness", &Collider2DComponent::bounciness).Serialized();
}

// Release does nothing once the collider is gone, so running it here after OnDestroyed is
// harmless.
Collider2DComponent::~Collider2DComponent() { Release(); }

// Absolute values keep sizes positive on mirrored objects: a scale of (-2, 1) gives (2, 1).
Vec2 Collider2DComponent::Scale2D() const {
    const Vec3 scale = GetTransform().LossyScale();
    return {std::abs(scale.x), std::abs(scale.y)};
}

// Returns null until the component is awake, and the same collider on later calls until Release
// clears it.
Collider2D* Collider2DComponent::Collider() {
    if (_collider == nullptr && IsAwake()) {
        _bodyComponent = GetSceneObject().GetComponentInParent<Body2DComponent>(true);
        Body2D* body = _bodyComponent != nullptr ? &_bodyComponent->Body() : nullptr;
        const Vec2 scale = Scale2D();
        _collider = &MakeCollider(Physics2D::World(), body, scale);
        _collider->UserData = this;
        _collider->SetName(GetSceneObject().GetName());
        _collider->SetTrigger(isTrigger).SetFriction(friction).SetBounciness(bounciness).SetLayer(GetSceneObject().GetLayer());
        // The physics collider knows nothing of object scale, so it is multiplied in here: offset
        // (1, 0.5) at scale (2, 4) becomes (2, 2).
        _collider->SetOffset({offset.x * scale.x, offset.y * scale.y});
        // Each acquire here is matched by the ReleaseRelay call in Release.
        _collider->SetTarget(&Physics2D::AcquireRelay(GetSceneObject()));
        if (_bodyComponent != nullptr) {
            _bodyComponent->AddCollider(*this);
        }
        Physics2D::Register(*this);
        // Forces Place to send the pose, even if it equals the one an earlier, released collider
        // had.
        _placed = false;
        Place();
    }
    return _collider;
}

void Collider2DComponent::OnSwitchOn() {
    if (Collider2D* collider = Collider()) {
        collider->SetEnabled(true);
    }
}

// Reads the pointer rather than calling Collider(), so switching off never creates a collider.
void Collider2DComponent::OnSwitchOff() {
    if (_collider != nullptr) {
        _collider->SetEnabled(false);
    }
}

void Collider2DComponent::OnDestroyed() { Release(); }

// Order matters: the target is cleared before the world destroys the collider, and the relay is
// released last, when this collider no longer refers to it. The body component is told while the
// collider still exists.
void Collider2DComponent::Release() {
    if (_collider == nullptr) {
        return;
    }
    Physics2D::Unregister(*this);
    if (_bodyComponent != nullptr) {
        _bodyComponent->RemoveCollider(*this);
        _bodyComponent = nullptr;
    }
    _collider->SetTarget(nullptr);
    Physics2D::World().DestroyCollider(*_collider);
    _collider = nullptr;
    Physics2D::ReleaseRelay(GetSceneObject());
}

Collider2DComponent& Collider2DComponent::SetTrigger(bool aTrigger) {
    isTrigger = aTrigger;
    if (_collider != nullptr) {
        _collider->SetTrigger(aTrigger);
    }
    return *this;
}

// Uses the scale at the time of the call, which may differ from the scale the collider was made
// with.
Collider2DComponent& Collider2DComponent::SetOffset(Vec2 aOffset) {
    offset = aOffset;
    if (_collider != nullptr) {
        const Vec2 scale = Scale2D();
        _collider->SetOffset({aOffset.x * scale.x, aOffset.y * scale.y});
    }
    return *this;
}

// Needs an existing collider; both callers make sure of that.
void Collider2DComponent::Place() {
    const Transform& transform = GetTransform();
    Vec3 position = transform.Position();
    float angle = transform.EulerAngles().z;
    if (_bodyComponent != nullptr) {
        // On a body: where this object sits in the body object's frame, in world units.
        const Transform& bodyTransform = _bodyComponent->GetTransform();
        // The inverse transform divides out the body's scale, and the next lines multiply it back.
        // For an unrotated body at x = 10 with scale 2 and this object at x = 14, local x is 2 and
        // the result is 4 world units.
        const Vec3 local = bodyTransform.InverseTransformPoint(position);
        const Vec3 bodyScale = bodyTransform.LossyScale();
        position = {local.x * bodyScale.x, local.y * bodyScale.y, 0.0f};
        angle -= bodyTransform.EulerAngles().z;
    }
    // Rebuilding the shape restarts its contacts: only when it really moved.
    if (_placed && (position - _placedPosition).SqrLength() < 1e-10f && std::abs(std::remainder(angle - _placedAngle, 360.0f)) < 1e-3f) {
        return;
    }
    _placed = true;
    // These hold the last pose sent, not the last one seen, so slow drift adds up until it passes
    // the limits of about 0.00001 units or 0.001 degrees. The remainder makes 359.9995 and 0
    // degrees count as equal.
    _placedPosition = position;
    _placedAngle = angle;
    if (_bodyComponent == nullptr) {
        _collider->SetWorldPose({position.x, position.y}, angle);
    } else {
        _collider->SetLocalPose({position.x, position.y}, angle);
    }
}

// The layer is compared on each call, so a change on the scene object is picked up without a
// notification.
void Collider2DComponent::PushPose() {
    if (_collider == nullptr) {
        return;
    }
    if (_collider->Layer() != GetSceneObject().GetLayer()) {
        _collider->SetLayer(GetSceneObject().GetLayer());
    }
    Place(); // follows its transform: a fixed collider in the world, an attached one on its body
}

} // namespace Platform
