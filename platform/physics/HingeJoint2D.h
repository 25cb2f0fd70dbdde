#pragma once
#include "platform/physics/FluentJoint2D.h"
#include "platform/physics/JointLimits2D.h"

namespace Platform {

/// Lets the body turn about the anchor relative to the connected body. The joint angle is the
/// body's rotation relative to the connected body since the joint was first built, in degrees;
/// a positive motor speed turns the body counter-clockwise relative to the connected body (so a
/// cart whose wheels are connected to it rolls towards +x).
class HingeJoint2D : public FluentJoint2D<HingeJoint2D> {
public:
    [[nodiscard]] bool UseMotor() const { return _useMotor; }
    HingeJoint2D& SetUseMotor(bool aUse);
    [[nodiscard]] JointMotor2D Motor() const { return _motor; }
    HingeJoint2D& SetMotor(JointMotor2D aMotor);
    HingeJoint2D& SetMotorSpeed(float aDegreesPerSecond);
    [[nodiscard]] bool UseLimits() const { return _useLimits; }
    HingeJoint2D& SetUseLimits(bool aUse);
    [[nodiscard]] JointLimits2D Limits() const { return _limits; }
    /// Degrees; Min and Max are swapped when given the wrong way round.
    HingeJoint2D& SetLimits(JointLimits2D aLimits);

    [[nodiscard]] float JointAngle() const; // degrees
    [[nodiscard]] float JointSpeed() const; // degrees per second

private:
    friend class PhysicsWorld;
    using FluentJoint2D::FluentJoint2D;
    b2Joint* Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) override;
    bool _useMotor = false;
    JointMotor2D _motor;
    bool _useLimits = false;
    JointLimits2D _limits;
    float _referenceAngle = 0.0f;
    bool _hasReference = false;
};

} // namespace Platform
