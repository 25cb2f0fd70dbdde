/*
 * Builds physics joints between two objects found by point queries, and lets a call cut them.
 * `InteractiveJointHelper` passes the work to the joints of its direct children; `Create` adds the
 * physics joint to the object that carries an `InteractiveJointPort` and keeps it in `jointRef`,
 * which `CallAction` later reads to cut it. The port mirrors its own sprite's enabled flag onto
 * the sprites below it, including the connectors `Create` had placed there by the time `OnStart`
 * collects them.
 */
#include "game/level/InteractiveJoint.h"

#include <cmath>
#include <numbers>

#include "framework/log/K.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/level/PhysicRope.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

Platform::Vec2 ToVec2(const Platform::Vec3& aValue) { return {aValue.x, aValue.y}; }

} // namespace

// --- InteractiveJointPort ---

void InteractiveJointPort::OnStart() {
    _sprite = GetComponent<Platform::SpriteRenderer>();
    _childSprites.clear();
    // The list is taken once, so sprites added to the hierarchy afterwards are not followed.
    for (auto* renderer : GetSceneObject().GetComponentsInChildren<Platform::SpriteRenderer>(true))
        _childSprites.emplace_back(renderer);
    _hasSprite = _sprite.Get() != nullptr && !_childSprites.empty();
}

void InteractiveJointPort::OnFrame() {
    if (!_hasSprite)
        return;
    auto* own = _sprite.Get();
    // The stored status starts as false, so an enabled sprite is copied to the others on the first
    // frame; after that only a change causes writes.
    if (own == nullptr || own->IsEnabled() == _prevStatus)
        return;
    _prevStatus = own->IsEnabled();
    for (const auto& child : _childSprites) {
        if (auto* renderer = child.Get())
            renderer->SetEnabled(_prevStatus);
    }
}

void InteractiveJointPort::Describe(Platform::TypeBuilder<InteractiveJointPort>& aType) {
    aType.Base<Platform::SceneComponent>().Name("InteractiveJointPort");
    aType.Field("connectionPrefab", &InteractiveJointPort::connectionPrefab).Serialized();
}

// --- InteractiveJoint ---

void InteractiveJoint::OnWake() {
    _effect = GetComponent<EffectPreset>();
    _sound = GetComponent<SoundPreset>();
    // This only warns: with an empty reference, `CallAction` returns without effect.
    if (jointRef.Get() == nullptr)
        Kelmont::K::Warning("Joint " + GetName() + " is not created!", "InteractiveJoint", this);
}

bool InteractiveJoint::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    (void)aCaller;
    (void)aPort;
    (void)aArguments;
    Platform::Joint2DComponent* joint = jointRef.Get();
    // A finished cut empties the reference, so a second call ends here and the effect and sound
    // are not repeated.
    if (joint == nullptr)
        return true;
    Platform::Body2DComponent* connected = joint->connectedBody.Get();
    // With no connected body, or an inactive one, nothing is cut and the reference is kept, so a
    // later call can still cut the joint.
    if (connected == nullptr || !connected->GetSceneObject().IsActiveInHierarchy())
        return true;
    // The connected anchor is local to the connected body, so the world point must be worked out
    // before that body is released below.
    const Platform::Vec3 p = connected->GetTransform().TransformPoint({joint->connectedAnchor.x, joint->connectedAnchor.y, 0.0f});
    if (auto* effect = _effect.Get())
        (void)effect->MakeEffect(EffectId::Kill, p, 0.0f);
    if (auto* sound = _sound.Get())
        (void)sound->MakeSound(SoundId::Kill, p);
    joint->SetEnabled(false);
    joint->connectedBody.Reset();
    jointRef.Reset();
    return true;
}

Platform::SceneObject* InteractiveJoint::PhysicsQuery(const Platform::Vec2& aPoint, Platform::LayerMask aMask) {
    return Platform::Physics2D::ObjectOf(Platform::Physics2D::OverlapPoint(aPoint, aMask));
}

void InteractiveJoint::Create(const PointQuery& aQuery) {
    const PointQuery query = aQuery ? aQuery : PointQuery(&InteractiveJoint::PhysicsQuery);
    const Platform::Vec2 from = ToVec2(GetTransform().Position());
    // The target is an offset in world axes: an object at (3, 1) with `jointTarget` (0.2, 0)
    // queries (3, 1) for the port and (3.2, 1) for the other body.
    const Platform::Vec2 to{from.x + jointTarget.x, from.y + jointTarget.y};
    Platform::SceneObject* portObject = query(from, connectionMask);
    if (portObject == nullptr)
        return;
    Platform::SceneObject* targetObject = query(to, connectionMask);
    auto* port = portObject->GetComponent<InteractiveJointPort>();
    // This is tested before a component is added, so an object without a port is left unchanged.
    if (port == nullptr) {
        Kelmont::K::Warning("Object `" + portObject->GetName() + "` has no JointPort component!", "InteractiveJoint", this);
        return;
    }
    Platform::Joint2DComponent* joint = nullptr;
    if (useLimits)
        joint = &portObject->AddComponent<Platform::FixedJoint2DComponent>();
    else
        joint = &portObject->AddComponent<Platform::HingeJoint2DComponent>();
    jointRef = joint;
    // Finding no target does not stop the work: the joint is still made, with a null connected
    // body.
    Platform::Body2DComponent* body = targetObject != nullptr ? targetObject->GetComponent<Platform::Body2DComponent>() : nullptr;
    joint->connectedBody = body;
    // Both anchors are set by hand below, so automatic configuration is switched off first.
    joint->autoConfigureConnectedAnchor = false;
    // The midpoint, relative to the port and turned by minus the port's rotation.
    const Platform::Vec3 portPosition = portObject->GetTransform().Position();
    const Platform::Vec2 mid{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
    const float turn = -portObject->GetTransform().EulerAngles().z * std::numbers::pi_v<float> / 180.0f;
    const float rx = mid.x - portPosition.x;
    const float ry = mid.y - portPosition.y;
    // Rotates the offset into the port's axes. For a port at (3, 1) turned by 90 degrees and a
    // midpoint of (3.1, 1), the offset (0.1, 0) becomes the anchor (0, -0.1).
    const Platform::Vec2 anchor{rx * std::cos(turn) - ry * std::sin(turn), rx * std::sin(turn) + ry * std::cos(turn)};
    joint->anchor = anchor;
    joint->connectedAnchor = body != nullptr ? ToVec2(body->GetTransform().InverseTransformPoint({mid.x, mid.y, 0.0f})) : anchor;
    // A force of 0 passes this test and is written; -1 and below leave the joint's own value in
    // place.
    if (breakForce > -1.0f)
        joint->breakForce = breakForce;
    // Comes after the body, anchors and break force are set, because the component was added
    // before any of them was known.
    RemakeJoint(*joint);
    if (useVisualConnection && port->connectionPrefab) {
        Platform::SceneObject& connector = Platform::Instantiate(*port->connectionPrefab, &portObject->GetTransform(), false);
        // The connector sits at the anchor and points along `jointTarget`: (0.2, 0) gives 0
        // degrees and (0, 0.2) gives 90.
        const float angle = std::atan2(jointTarget.y, jointTarget.x) * 180.0f / std::numbers::pi_v<float>;
        connector.GetTransform().SetLocalPosition({anchor.x, anchor.y, 0.0f}).SetRotation(Platform::Quat::Euler(0.0f, 0.0f, angle));
    }
}

void InteractiveJoint::Clear(const PointQuery& aQuery) {
    // The reference is dropped first, so it is forgotten even when no port is found at this
    // position.
    jointRef.Reset();
    const PointQuery query = aQuery ? aQuery : PointQuery(&InteractiveJoint::PhysicsQuery);
    Platform::SceneObject* portObject = query(ToVec2(GetTransform().Position()), connectionMask);
    if (portObject == nullptr || portObject->GetComponent<InteractiveJointPort>() == nullptr)
        return;
    // This takes every 2D joint on the port, not just the one made here. Other `InteractiveJoint`s
    // sharing the port lose theirs too and need `Create` again.
    for (auto* joint : portObject->GetComponents<Platform::Joint2DComponent>())
        RemoveJoint(*joint);
    DestroyChildren(*portObject);
}

void InteractiveJoint::Describe(Platform::TypeBuilder<InteractiveJoint>& aType) {
    aType.Base<Platform::SceneComponent>().Name("InteractiveJoint");
    aType.Field("jointColor", &InteractiveJoint::jointColor).Serialized();
    aType.Field("connectionMask", &InteractiveJoint::connectionMask).Serialized();
    aType.Field("useLimits", &InteractiveJoint::useLimits).Serialized();
    aType.Field("useVisualConnection", &InteractiveJoint::useVisualConnection).Serialized();
    aType.Field("breakForce", &InteractiveJoint::breakForce).Serialized();
    aType.Field("jointRef", &InteractiveJoint::jointRef).Serialized();
    aType.Field("jointTarget", &InteractiveJoint::jointTarget).Serialized();
}

// --- InteractiveJointHelper ---

void InteractiveJointHelper::UpdateJoints(const InteractiveJoint::PointQuery& aQuery) {
    // `Create` does not remove an earlier joint, so rebuilding existing ones needs `ClearJoints`
    // first; otherwise the port gains a second joint.
    for (const auto& child : GetSceneObject().Children()) {
        for (auto* joint : child->GetComponents<InteractiveJoint>())
            joint->Create(aQuery);
    }
}

void InteractiveJointHelper::ClearJoints(const InteractiveJoint::PointQuery& aQuery) {
    for (const auto& child : GetSceneObject().Children()) {
        for (auto* joint : child->GetComponents<InteractiveJoint>())
            joint->Clear(aQuery);
    }
}

void InteractiveJointHelper::Describe(Platform::TypeBuilder<InteractiveJointHelper>& aType) {
    aType.Base<Platform::SceneComponent>().Name("InteractiveJointHelper");
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveJointPort)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveJoint)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveJointHelper)
