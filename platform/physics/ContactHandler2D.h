#pragma once
#include "platform/physics/PhysicsTypes.h"

namespace Platform {

/// Receives the physics events of the colliders, bodies and joints it is set on as target.
/// Events arrive after the step that caused them (or at once when a collider, body or joint
/// is removed or switched off outside the step); never from inside the solver, so a handler
/// may create, change or destroy physics objects freely.
class ContactHandler2D {
public:
    virtual ~ContactHandler2D() = default;

    virtual void OnCollisionEnter2D(const Collision2D& aCollision) { (void)aCollision; }
    virtual void OnCollisionExit2D(const Collision2D& aCollision) { (void)aCollision; }
    /// aOther is the collider that entered or left the trigger (or the trigger that was entered).
    virtual void OnTriggerEnter2D(Collider2D& aOther) { (void)aOther; }
    virtual void OnTriggerExit2D(Collider2D& aOther) { (void)aOther; }
    /// The joint was disabled because its reaction force exceeded its break force.
    virtual void OnJointBreak2D(Joint2D& aJoint) { (void)aJoint; }
};

} // namespace Platform
