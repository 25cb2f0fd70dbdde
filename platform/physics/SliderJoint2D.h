#pragma once
#include "platform/physics/FluentJoint2D.h"
#include "platform/physics/JointLimits2D.h"

namespace Platform {

/// Lets the body slide along an axis fixed to the connected body, without turning relative to
/// it. The translation is the body's travel along the axis since the joint was first built.
class SliderJoint2D : public FluentJoint2D<SliderJoint2D> {
public:
    /// Degrees; the axis's world direction when the joint is built (0 = +x, 90 = +y).
    [[nodiscard]] float Angle() const { return _angle; }
    SliderJoint2D& SetAngle(float aDegrees);
    [[nodiscard]] bool UseMotor() const { return _useMotor; }
    SliderJoint2D& SetUseMotor(bool aUse);
    /// Speed in world units per second; MaxMotorTorque is the maximum force in N.
    [[nodiscard]] JointMotor2D Motor() const { return _motor; }
    SliderJoint2D& SetMotor(JointMotor2D aMotor);
    SliderJoint2D& SetMotorSpeed(float aSpeed);
    [[nodiscard]] bool UseLimits() const { return _useLimits; }
    SliderJoint2D& SetUseLimits(bool aUse);
    [[nodiscard]] JointLimits2D Limits() const { return _limits; }
    /// World units; swapped when given the wrong way round.
    SliderJoint2D& SetLimits(JointLimits2D aLimits);

    [[nodiscard]] float JointTranslation() const;
    [[nodiscard]] float JointSpeed() const;

private:
    friend class PhysicsWorld;
    using FluentJoint2D::FluentJoint2D;
    b2Joint* Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) override;
    float _angle = 0.0f;
    bool _useMotor = false;
    JointMotor2D _motor;
    bool _useLimits = false;
    JointLimits2D _limits;
    float _referenceAngle = 0.0f;
    Vec2 _axisLocal{1.0f, 0.0f};
    bool _hasReference = false;
};

} // namespace Platform
