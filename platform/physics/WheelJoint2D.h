#pragma once
#include "platform/physics/FluentJoint2D.h"

namespace Platform {

/// A wheel (the connected body) on a spring along the suspension axis of the body (the chassis),
/// free to turn, optionally driven. A positive motor speed turns the wheel clockwise relative to
/// the chassis, so the vehicle rolls towards +x.
class WheelJoint2D : public FluentJoint2D<WheelJoint2D> {
public:
    struct Suspension {
        float DampingRatio = 0.7f; // 0..1
        float Frequency = 2.0f;    // Hz, > 0
        float Angle = 90.0f;       // degrees, world direction of the axis when built
    };

    [[nodiscard]] Suspension SuspensionSettings() const { return _suspension; }
    WheelJoint2D& SetSuspension(Suspension aSuspension);
    [[nodiscard]] bool UseMotor() const { return _useMotor; }
    WheelJoint2D& SetUseMotor(bool aUse);
    [[nodiscard]] JointMotor2D Motor() const { return _motor; }
    WheelJoint2D& SetMotor(JointMotor2D aMotor);
    WheelJoint2D& SetMotorSpeed(float aDegreesPerSecond);

    [[nodiscard]] float JointTranslation() const; // along the axis, world units
    [[nodiscard]] float JointSpeed() const;       // wheel turn relative to the chassis, degrees per second, clockwise positive

private:
    friend class PhysicsWorld;
    using FluentJoint2D::FluentJoint2D;
    b2Joint* Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) override;
    Suspension _suspension;
    bool _useMotor = false;
    JointMotor2D _motor;
};

} // namespace Platform
