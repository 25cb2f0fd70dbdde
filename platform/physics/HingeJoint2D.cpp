/*
 * Drives a Box2D revolute joint with a motor and angle limits, in degrees outside and radians
 * inside. Setters store the value and, if a native joint exists, update it in place, so no rebuild
 * is needed. Build copies the stored values into each new native joint, so settings made while the
 * joint is disabled are not lost.
 */
#include "platform/physics/HingeJoint2D.h"

#include <cmath>
#include <utility>

#include "platform/physics/B2Convert.h"

namespace Platform {

using namespace PhysicsDetail;

namespace {
// The unchecked cast holds because this class's Build creates nothing but revolute joints. Null
// passes through, and callers test for it.
b2RevoluteJoint* AsRevolute(b2Joint* aJoint) { return static_cast<b2RevoluteJoint*>(aJoint); }
} // namespace

HingeJoint2D& HingeJoint2D::SetUseMotor(bool aUse) {
    _useMotor = aUse;
    if (b2RevoluteJoint* joint = AsRevolute(Native())) {
        joint->EnableMotor(aUse);
        // EnableMotor wakes the bodies only when the flag changes; this wakes body B even when it
        // does not.
        joint->GetBodyB()->SetAwake(true);
    }
    return *this;
}

// One non-finite member rejects the whole motor. A negative torque becomes 0, and a speed of 90
// degrees per second reaches the solver as about 1.57 radians.
HingeJoint2D& HingeJoint2D::SetMotor(JointMotor2D aMotor) {
    if (!std::isfinite(aMotor.MotorSpeed) || !std::isfinite(aMotor.MaxMotorTorque)) {
        return *this;
    }
    aMotor.MaxMotorTorque = std::max(0.0f, aMotor.MaxMotorTorque);
    _motor = aMotor;
    if (b2RevoluteJoint* joint = AsRevolute(Native())) {
        joint->SetMotorSpeed(_motor.MotorSpeed * DegToRad);
        joint->SetMaxMotorTorque(_motor.MaxMotorTorque);
    }
    return *this;
}

HingeJoint2D& HingeJoint2D::SetMotorSpeed(float aDegreesPerSecond) { return SetMotor({aDegreesPerSecond, _motor.MaxMotorTorque}); }

HingeJoint2D& HingeJoint2D::SetUseLimits(bool aUse) {
    _useLimits = aUse;
    if (b2RevoluteJoint* joint = AsRevolute(Native())) {
        joint->EnableLimit(aUse);
    }
    return *this;
}

// Sorted before use because Box2D requires lower <= upper: (30, -45) is stored as (-45, 30).
HingeJoint2D& HingeJoint2D::SetLimits(JointLimits2D aLimits) {
    if (!std::isfinite(aLimits.Min) || !std::isfinite(aLimits.Max)) {
        return *this;
    }
    if (aLimits.Min > aLimits.Max) {
        std::swap(aLimits.Min, aLimits.Max);
    }
    _limits = aLimits;
    if (b2RevoluteJoint* joint = AsRevolute(Native())) {
        joint->SetLimits(_limits.Min * DegToRad, _limits.Max * DegToRad);
    }
    return *this;
}

// Reads 0 while there is no native joint, for example when disabled or broken.
float HingeJoint2D::JointAngle() const {
    const b2RevoluteJoint* joint = AsRevolute(Native());
    return joint != nullptr ? joint->GetJointAngle() * RadToDeg : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
    const b2RevoluteJoint* joint = AsRevolute(Native());
    return joint != nullptr ? joint->GetJointSpeed() * RadToDeg : 0.0f;
}

b2Joint* HingeJoint2D::Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) {
    // The zero point of the joint angle, and so of the limits, is fixed at the first build. With
    // the body at 30 degrees and the connected one at 10, the reference is 20; if the body later
    // turns to 50, the angle reads 20, even after a rebuild.
    if (!_hasReference) {
        _referenceAngle = aOwn.GetAngle() - aConnected.GetAngle();
        _hasReference = true;
    }
    b2RevoluteJointDef def;
    LinkBodies(def, aConnected, aWorldConnectedAnchor, aOwn, aWorldAnchor);
    def.referenceAngle = _referenceAngle;
    def.collideConnected = EnableCollision();
    def.enableLimit = _useLimits;
    // Limits and motor values are passed even when switched off, so enabling them later on the
    // live joint finds them set.
    def.lowerAngle = _limits.Min * DegToRad;
    def.upperAngle = _limits.Max * DegToRad;
    def.enableMotor = _useMotor;
    def.motorSpeed = _motor.MotorSpeed * DegToRad;
    def.maxMotorTorque = _motor.MaxMotorTorque;
    return aWorld.CreateJoint(&def);
}

} // namespace Platform
