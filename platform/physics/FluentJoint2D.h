/*
 * Wraps the common joint setters so that they return the concrete joint type, with the work left
 * to Joint2D. A new setter in Joint2D needs a forwarder here too, or a chain drops to the base
 * type at that call.
 */
#pragma once
#include <utility>

#include "platform/physics/Joint2D.h"

namespace Platform {

/// Gives a joint type the common setters returning the joint itself, so a chain like
/// `CreateHingeJoint(…).SetAnchor(…).SetUseMotor(true)` keeps its type.
template <class TSelf>
class FluentJoint2D : public Joint2D {
public:
    // Not virtual: which version runs depends on the static type of the caller's reference, though
    // both change the same joint state.
    TSelf& SetConnectedBody(Body2D* aBody) { return Self(Joint2D::SetConnectedBody(aBody)); }
    TSelf& SetAnchor(Vec2 aLocalAnchor) { return Self(Joint2D::SetAnchor(aLocalAnchor)); }
    TSelf& SetConnectedAnchor(Vec2 aAnchor) { return Self(Joint2D::SetConnectedAnchor(aAnchor)); }
    TSelf& SetAutoConfigureConnectedAnchor(bool aAuto) { return Self(Joint2D::SetAutoConfigureConnectedAnchor(aAuto)); }
    TSelf& SetEnableCollision(bool aCollide) { return Self(Joint2D::SetEnableCollision(aCollide)); }
    TSelf& SetBreakForce(float aForce) { return Self(Joint2D::SetBreakForce(aForce)); }
    TSelf& SetBreakTorque(float aTorque) { return Self(Joint2D::SetBreakTorque(aTorque)); }
    TSelf& SetBrokenHandler(BrokenHandler aHandler) { return Self(Joint2D::SetBrokenHandler(std::move(aHandler))); }
    TSelf& SetTarget(ContactHandler2D* aTarget) { return Self(Joint2D::SetTarget(aTarget)); }
    TSelf& SetEnabled(bool aEnabled) { return Self(Joint2D::SetEnabled(aEnabled)); }

protected:
    using Joint2D::Joint2D;

private:
    // Returns this object, not the argument, which is the same object seen as its base. TSelf must
    // be the class deriving from this template.
    TSelf& Self(Joint2D&) { return static_cast<TSelf&>(*this); }
};

} // namespace Platform
