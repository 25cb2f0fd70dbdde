#pragma once
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Joint2DComponent.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace Platform {

/// "FixedJoint2D": holds the two bodies together; frequency > 0 makes it springy.
class FixedJoint2DComponent : public Joint2DComponent {
public:
    float frequency = 0.0f;    // Hz, >= 0
    float dampingRatio = 0.0f; // 0..1
    [[nodiscard]] FixedJoint2D* Fixed() { return static_cast<FixedJoint2D*>(Joint()); }
    static void Describe(TypeBuilder<FixedJoint2DComponent>& aType);

protected:
    Joint2D& MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) override;
};

/// "HingeJoint2D": turns about the anchor, with an optional motor (degrees per second) and limits (degrees).
class HingeJoint2DComponent : public Joint2DComponent {
public:
    bool useMotor = false;
    float motorSpeed = 0.0f;         // degrees per second
    float maxMotorTorque = 10000.0f; // N·m
    bool useLimits = false;
    float lowerAngle = 0.0f; // degrees
    float upperAngle = 0.0f;
    [[nodiscard]] HingeJoint2D* Hinge() { return static_cast<HingeJoint2D*>(Joint()); }
    static void Describe(TypeBuilder<HingeJoint2DComponent>& aType);

protected:
    Joint2D& MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) override;
};

/// "WheelJoint2D": the connected body is a wheel on a sprung axis of this body, driven by the motor.
class WheelJoint2DComponent : public Joint2DComponent {
public:
    float suspensionAngle = 90.0f;    // degrees, world direction of the axis
    float suspensionFrequency = 2.0f; // Hz
    float suspensionDamping = 0.7f;   // 0..1
    bool useMotor = false;
    float motorSpeed = 0.0f;         // degrees per second; positive rolls towards +x
    float maxMotorTorque = 10000.0f; // N·m
    [[nodiscard]] WheelJoint2D* Wheel() { return static_cast<WheelJoint2D*>(Joint()); }
    static void Describe(TypeBuilder<WheelJoint2DComponent>& aType);

protected:
    Joint2D& MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) override;
};

/// "SliderJoint2D": slides along an axis at `angle`, with an optional motor and translation limits.
class SliderJoint2DComponent : public Joint2DComponent {
public:
    float angle = 0.0f; // degrees
    bool useMotor = false;
    float motorSpeed = 0.0f;        // world units per second
    float maxMotorForce = 10000.0f; // N
    bool useLimits = false;
    float lowerTranslation = 0.0f; // world units
    float upperTranslation = 0.0f;
    [[nodiscard]] SliderJoint2D* Slider() { return static_cast<SliderJoint2D*>(Joint()); }
    static void Describe(TypeBuilder<SliderJoint2DComponent>& aType);

protected:
    Joint2D& MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) override;
};

/// "SpringJoint2D": pulls the anchors to `distance` apart.
class SpringJoint2DComponent : public Joint2DComponent {
public:
    bool autoConfigureDistance = true;
    float distance = 1.0f;     // world units
    float frequency = 1.0f;    // Hz, 0: rigid
    float dampingRatio = 0.0f; // 0..1
    [[nodiscard]] SpringJoint2D* Spring() { return static_cast<SpringJoint2D*>(Joint()); }
    static void Describe(TypeBuilder<SpringJoint2DComponent>& aType);

protected:
    Joint2D& MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) override;
};

} // namespace Platform
