/*
 * Keeps the suspension and motor settings of a Box2D wheel joint and applies them to the native
 * joint. Build copies both into a new joint, so they may be set before one exists. Motor changes
 * also go straight to a live joint, while suspension changes go through Rebuild. Angles and speeds
 * are in degrees on this side and radians on Box2D's, and motor speed changes sign on the way in
 * and out.
 */
#include "platform/physics/WheelJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/B2Convert.h"

namespace Platform {

using namespace PhysicsDetail;

namespace {
// The cast is unchecked; it holds because Build creates nothing but wheel joints. Null stays null,
// which callers test for.
b2WheelJoint* AsWheel(b2Joint* aJoint) { return static_cast<b2WheelJoint*>(aJoint); }
} // namespace

WheelJoint2D& WheelJoint2D::SetSuspension(Suspension aSuspension) {
    // Tested before clamping, because std::max would turn a NaN frequency into 0 and std::clamp
    // would let a NaN damping ratio through. One bad field rejects the whole call and keeps the
    // old settings.
    if (!std::isfinite(aSuspension.Frequency) || !std::isfinite(aSuspension.DampingRatio) || !std::isfinite(aSuspension.Angle)) {
        return *this;
    }
    aSuspension.Frequency = std::max(0.0f, aSuspension.Frequency);
    aSuspension.DampingRatio = std::clamp(aSuspension.DampingRatio, 0.0f, 1.0f);
    _suspension = aSuspension;
    // Only Build reads _suspension, so a live joint needs rebuilding to get it.
    Rebuild();
    return *this;
}

WheelJoint2D& WheelJoint2D::SetUseMotor(bool aUse) {
    _useMotor = aUse;
    if (b2WheelJoint* joint = AsWheel(Native())) {
        joint->EnableMotor(aUse);
        // Sleeping bodies are not simulated, so both are woken for the motor change to show.
        joint->GetBodyA()->SetAwake(true);
        joint->GetBodyB()->SetAwake(true);
    }
    return *this;
}

WheelJoint2D& WheelJoint2D::SetMotor(JointMotor2D aMotor) {
    if (!std::isfinite(aMotor.MotorSpeed) || !std::isfinite(aMotor.MaxMotorTorque)) {
        return *this;
    }
    aMotor.MaxMotorTorque = std::max(0.0f, aMotor.MaxMotorTorque);
    _motor = aMotor;
    if (b2WheelJoint* joint = AsWheel(Native())) {
        // Box2D turns the wheel counter-clockwise for positive speeds; ours roll towards +x.
        joint->SetMotorSpeed(-_motor.MotorSpeed * DegToRad);
        joint->SetMaxMotorTorque(_motor.MaxMotorTorque);
    }
    return *this;
}

// Goes through SetMotor, so the finite check applies and the torque limit is kept.
WheelJoint2D& WheelJoint2D::SetMotorSpeed(float aDegreesPerSecond) { return SetMotor({aDegreesPerSecond, _motor.MaxMotorTorque}); }

float WheelJoint2D::JointTranslation() const {
    const b2WheelJoint* joint = AsWheel(Native());
    return joint != nullptr ? joint->GetJointTranslation() : 0.0f;
}

float WheelJoint2D::JointSpeed() const {
    const b2WheelJoint* joint = AsWheel(Native());
    // Negated like the motor speed, so both read with the same sign: about -3.14 rad/s gives 180.
    return joint != nullptr ? -joint->GetJointAngularSpeed() * RadToDeg : 0.0f;
}

b2Joint* WheelJoint2D::Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) {
    // The chassis (own body) carries the suspension axis; the wheel (connected) turns on it.
    const float radians = _suspension.Angle * DegToRad;
    b2WheelJointDef def;
    LinkBodies(def, aOwn, aWorldAnchor, aConnected, aWorldConnectedAnchor);
    // The angle is a world direction, but Box2D wants the axis in body A's frame, where it then
    // turns with the chassis. With the chassis turned by 90 degrees, an angle of 90 becomes local
    // (1, 0).
    def.localAxisA = aOwn.GetLocalVector(b2Vec2(std::cos(radians), std::sin(radians)));
    def.collideConnected = EnableCollision();
    def.enableMotor = _useMotor;
    def.motorSpeed = -_motor.MotorSpeed * DegToRad;
    def.maxMotorTorque = _motor.MaxMotorTorque;
    // At frequency 0 the def keeps its zero stiffness and damping, so no spring acts along the
    // axis.
    if (_suspension.Frequency > 0.0f) {
        b2LinearStiffness(def.stiffness, def.damping, _suspension.Frequency, _suspension.DampingRatio, &aOwn, &aConnected);
    }
    return aWorld.CreateJoint(&def);
}

} // namespace Platform
