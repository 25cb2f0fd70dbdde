/*
 * Turns the serialized fields of a component into one live joint in the shared physics world.
 * Joint() makes it on demand, leaving the kind to the subclass's MakeJoint() and then applying the
 * settings common to all kinds. Switching the component on or off enables or disables that joint
 * unless it is broken, and Release() undoes what Joint() set up.
 */
#include "platform/physics/Joint2DComponent.h"

#include "platform/core/LogSink.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

void Joint2DComponent::Describe(TypeBuilder<Joint2DComponent>& aType) {
    aType.Base<SceneComponent>().Name("Joint2D");
    aType.Field("connectedBody", &Joint2DComponent::connectedBody).Serialized();
    aType.Field("anchor", &Joint2DComponent::anchor).Serialized();
    aType.Field("connectedAnchor", &Joint2DComponent::connectedAnchor).Serialized();
    aType.Field("autoConfigureConnectedAnchor", &Joint2DComponent::autoConfigureConnectedAnchor).Serialized();
    aType.Field("enableCollision", &Joint2DComponent::enableCollision).Serialized();
    aType.Field("breakForce", &Joint2DComponent::breakForce).Serialized();
    aType.Field("breakTorque", &Joint2DComponent::breakTorque).Serialized();
}

Joint2DComponent::~Joint2DComponent() { Release(); }

Joint2D* Joint2DComponent::Joint() {
    // A failed attempt is not remembered: without a body the next call searches and warns again.
    if (_joint != nullptr || !IsAwake()) {
        return _joint;
    }
    _body = GetSceneObject().GetComponent<Body2DComponent>();
    if (_body == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[Joint2D] `" + GetSceneObject().GetName() + "` has no Body2D; joint not made", this);
        return nullptr;
    }
    Body2D* connected = nullptr;
    if (Body2DComponent* other = connectedBody.Get()) {
        connected = &other->Body();
    }
    _joint = &MakeJoint(Physics2D::World(), _body->Body(), connected);
    _joint->UserData = this;
    _joint->SetEnableCollision(enableCollision).SetBreakForce(breakForce).SetBreakTorque(breakTorque);
    if (!autoConfigureConnectedAnchor) {
        _joint->SetConnectedAnchor(connectedAnchor);
    }
    _joint->SetAnchor(anchor);
    // Copied back so that the field shows an automatically derived anchor too, in place of the
    // serialized value.
    connectedAnchor = _joint->ConnectedAnchor();
    _joint->SetTarget(&Physics2D::AcquireRelay(GetSceneObject()));
    _joint->SetBrokenHandler([this](Joint2D&) { EventBroken.Raise(*this); });
    _body->AddJoint(*this);
    return _joint;
}

void Joint2DComponent::OnSwitchOn() {
    // Enabling a broken joint would build it again, so switching the component off and on leaves a
    // break in place.
    if (Platform::Joint2D* joint = Joint(); joint != nullptr && !joint->IsBroken()) {
        joint->SetEnabled(true);
    }
}

void Joint2DComponent::OnSwitchOff() {
    if (_joint != nullptr && !_joint->IsBroken()) {
        _joint->SetEnabled(false);
    }
}

void Joint2DComponent::OnDestroyed() { Release(); }

void Joint2DComponent::Release() {
    // OnDestroyed() and the destructor both come here; the early return keeps the relay from being
    // released twice.
    if (_joint == nullptr) {
        return;
    }
    if (_body != nullptr) {
        _body->RemoveJoint(*this);
        _body = nullptr;
    }
    _joint->SetTarget(nullptr);
    _joint->SetBrokenHandler(nullptr);
    Physics2D::World().DestroyJoint(*_joint);
    _joint = nullptr;
    // Comes after the joint's target is cleared, since the last release deletes the relay.
    Physics2D::ReleaseRelay(GetSceneObject());
}

} // namespace Platform
