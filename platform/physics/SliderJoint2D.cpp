/*
 * Builds and drives a Box2D prismatic joint. Setters keep their value in the object and, apart
 * from SetAngle, pass it straight to the live joint when there is one; Build copies the same
 * values into a new joint, so settings survive a rebuild. SetAngle has to rebuild, because the
 * axis is part of the joint's definition.
 */
#include "platform/physics/SliderJoint2D.h"

#include <cmath>
#include <utility>

#include "platform/physics/B2Convert.h"

namespace Platform {

using namespace PhysicsDetail;

namespace {
b2PrismaticJoint* AsPrismatic(b2Joint* aJoint) { return static_cast<b2PrismaticJoint*>(aJoint); }
} // namespace

SliderJoint2D& SliderJoint2D::SetAngle(float aDegrees) {
    if (std::isfinite(aDegrees)) {
        _angle = aDegrees;
        _hasReference = false; // the axis is fixed to the connected body again at the next build
        Rebuild();
    }
    return *this;
}

SliderJoint2D& SliderJoint2D::SetUseMotor(bool aUse) {
    _useMotor = aUse;
    if (b2PrismaticJoint* joint = AsPrismatic(Native())) {
        joint->EnableMotor(aUse);
        joint->GetBodyB()->SetAwake(true);
    }
    return *this;
}

SliderJoint2D& SliderJoint2D::SetMotor(JointMotor2D aMotor) {
    // A non-finite speed or force rejects the whole motor, leaving both old values in place.
    if (!std::isfinite(aMotor.MotorSpeed) || !std::isfinite(aMotor.MaxMotorTorque)) {
        return *this;
    }
    aMotor.MaxMotorTorque = std::max(0.0f, aMotor.MaxMotorTorque);
    _motor = aMotor;
    if (b2PrismaticJoint* joint = AsPrismatic(Native())) {
        joint->SetMotorSpeed(_motor.MotorSpeed);
        joint->SetMaxMotorForce(_motor.MaxMotorTorque);
    }
    return *this;
}

// Keeps the current maximum force and goes through SetMotor for its checks.
SliderJoint2D& SliderJoint2D::SetMotorSpeed(float aSpeed) { return SetMotor({aSpeed, _motor.MaxMotorTorque}); }

SliderJoint2D& SliderJoint2D::SetUseLimits(bool aUse) {
    _useLimits = aUse;
    if (b2PrismaticJoint* joint = AsPrismatic(Native())) {
        joint->EnableLimit(aUse);
    }
    return *this;
}

SliderJoint2D& SliderJoint2D::SetLimits(JointLimits2D aLimits) {
    if (!std::isfinite(aLimits.Min) || !std::isfinite(aLimits.Max)) {
        return *this;
    }
    // Box2D expects the lower limit not to exceed the upper: {3, -1} is stored as {-1, 3}.
    if (aLimits.Min > aLimits.Max) {
        std::swap(aLimits.Min, aLimits.Max);
    }
    _limits = aLimits;
    if (b2PrismaticJoint* joint = AsPrismatic(Native())) {
        joint->SetLimits(_limits.Min, _limits.Max);
    }
    return *this;
}

float SliderJoint2D::JointTranslation() const {
    const b2PrismaticJoint* joint = AsPrismatic(Native());
    return joint != nullptr ? joint->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::JointSpeed() const {
    const b2PrismaticJoint* joint = AsPrismatic(Native());
    return joint != nullptr ? joint->GetJointSpeed() : 0.0f;
}

b2Joint* SliderJoint2D::Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) {
    // Axis and angle are captured once, so a later rebuild keeps them even if the bodies have
    // turned. With an angle of 90 and the connected body at 30 degrees, the local axis points at
    // 60; once that body turns to 50, the axis points at 110 in the world.
    if (!_hasReference) {
        const float radians = _angle * DegToRad;
        _referenceAngle = aOwn.GetAngle() - aConnected.GetAngle();
        _axisLocal = FromB2(aConnected.GetLocalVector(b2Vec2(std::cos(radians), std::sin(radians))));
        _hasReference = true;
    }
    b2PrismaticJointDef def;
    LinkBodies(def, aConnected, aWorldConnectedAnchor, aOwn, aWorldAnchor);
    def.localAxisA = ToB2(_axisLocal);
    // Rounding in the steps above can leave the length slightly off 1.
    def.localAxisA.Normalize();
    def.referenceAngle = _referenceAngle;
    def.collideConnected = EnableCollision();
    def.enableLimit = _useLimits;
    def.lowerTranslation = _limits.Min;
    def.upperTranslation = _limits.Max;
    def.enableMotor = _useMotor;
    def.motorSpeed = _motor.MotorSpeed;
    def.maxMotorForce = _motor.MaxMotorTorque;
    return aWorld.CreateJoint(&def);
}

} // namespace Platform
