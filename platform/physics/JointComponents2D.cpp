/*
 * Makes the five kinds of joint from their components' fields. Joint2DComponent::Joint() calls the
 * matching MakeJoint(), which creates the joint through the world and sets what is particular to
 * its kind; the base applies anchors, break limits and collision afterwards. Each Describe()
 * likewise adds just its own fields to those of the base. MakeJoint() copies the values over, so
 * changing a field later does not reach a joint that exists.
 */
#include "platform/physics/JointComponents2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace Platform {

void FixedJoint2DComponent::Describe(TypeBuilder<FixedJoint2DComponent>& aType) {
    aType.Base<Joint2DComponent>().Name("FixedJoint2D");
    aType.Field("frequency", &FixedJoint2DComponent::frequency).Serialized();
    aType.Field("dampingRatio", &FixedJoint2DComponent::dampingRatio).Serialized();
}

Joint2D& FixedJoint2DComponent::MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) {
    // Fixed() in the header downcasts Joint() with an unchecked static_cast, so this has to keep
    // returning a FixedJoint2D; the same pairing holds for the other kinds.
    return aWorld.CreateFixedJoint(aBody, aConnected).SetFrequency(frequency).SetDampingRatio(dampingRatio);
}

void HingeJoint2DComponent::Describe(TypeBuilder<HingeJoint2DComponent>& aType) {
    aType.Base<Joint2DComponent>().Name("HingeJoint2D");
    aType.Field("useMotor", &HingeJoint2DComponent::useMotor).Serialized();
    aType.Field("motorSpeed", &HingeJoint2DComponent::motorSpeed).Serialized();
    aType.Field("maxMotorTorque", &HingeJoint2DComponent::maxMotorTorque).Serialized();
    aType.Field("useLimits", &HingeJoint2DComponent::useLimits).Serialized();
    aType.Field("lowerAngle", &HingeJoint2DComponent::lowerAngle).Serialized();
    aType.Field("upperAngle", &HingeJoint2DComponent::upperAngle).Serialized();
}

Joint2D& HingeJoint2DComponent::MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) {
    // The braces fill the motor as speed, then torque, and the limits as Min, then Max: lowerAngle
    // -30 and upperAngle 45 give {-30, 45}. Each use flag is set after its values, so the flag
    // field has the last word, and the values are handed over even while the flag is false.
    return aWorld.CreateHingeJoint(aBody, aConnected)
        .SetMotor({motorSpeed, maxMotorTorque})
        .SetUseMotor(useMotor)
        .SetLimits({lowerAngle, upperAngle})
        .SetUseLimits(useLimits);
}

void WheelJoint2DComponent::Describe(TypeBuilder<WheelJoint2DComponent>& aType) {
    aType.Base<Joint2DComponent>().Name("WheelJoint2D");
    aType.Field("suspensionAngle", &WheelJoint2DComponent::suspensionAngle).Serialized();
    aType.Field("suspensionFrequency", &WheelJoint2DComponent::suspensionFrequency).Serialized();
    aType.Field("suspensionDamping", &WheelJoint2DComponent::suspensionDamping).Serialized();
    aType.Field("useMotor", &WheelJoint2DComponent::useMotor).Serialized();
    aType.Field("motorSpeed", &WheelJoint2DComponent::motorSpeed).Serialized();
    aType.Field("maxMotorTorque", &WheelJoint2DComponent::maxMotorTorque).Serialized();
}

Joint2D& WheelJoint2DComponent::MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) {
    // The suspension takes three floats in the order damping, frequency, angle, which is not the
    // order of the fields: the defaults go in as {0.7, 2, 90}. A swap would still compile.
    return aWorld.CreateWheelJoint(aBody, aConnected)
        .SetSuspension({suspensionDamping, suspensionFrequency, suspensionAngle})
        .SetMotor({motorSpeed, maxMotorTorque})
        .SetUseMotor(useMotor);
}

void SliderJoint2DComponent::Describe(TypeBuilder<SliderJoint2DComponent>& aType) {
    aType.Base<Joint2DComponent>().Name("SliderJoint2D");
    aType.Field("angle", &SliderJoint2DComponent::angle).Serialized();
    aType.Field("useMotor", &SliderJoint2DComponent::useMotor).Serialized();
    aType.Field("motorSpeed", &SliderJoint2DComponent::motorSpeed).Serialized();
    aType.Field("maxMotorForce", &SliderJoint2DComponent::maxMotorForce).Serialized();
    aType.Field("useLimits", &SliderJoint2DComponent::useLimits).Serialized();
    aType.Field("lowerTranslation", &SliderJoint2DComponent::lowerTranslation).Serialized();
    aType.Field("upperTranslation", &SliderJoint2DComponent::upperTranslation).Serialized();
}

Joint2D& SliderJoint2DComponent::MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) {
    // The motor's second value is a force in N here, although the struct calls it MaxMotorTorque.
    return aWorld.CreateSliderJoint(aBody, aConnected)
        .SetAngle(angle)
        .SetMotor({motorSpeed, maxMotorForce})
        .SetUseMotor(useMotor)
        .SetLimits({lowerTranslation, upperTranslation})
        .SetUseLimits(useLimits);
}

void SpringJoint2DComponent::Describe(TypeBuilder<SpringJoint2DComponent>& aType) {
    aType.Base<Joint2DComponent>().Name("SpringJoint2D");
    aType.Field("autoConfigureDistance", &SpringJoint2DComponent::autoConfigureDistance).Serialized();
    aType.Field("distance", &SpringJoint2DComponent::distance).Serialized();
    aType.Field("frequency", &SpringJoint2DComponent::frequency).Serialized();
    aType.Field("dampingRatio", &SpringJoint2DComponent::dampingRatio).Serialized();
}

Joint2D& SpringJoint2DComponent::MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) {
    SpringJoint2D& spring = aWorld.CreateSpringJoint(aBody, aConnected);
    spring.SetFrequency(frequency).SetDampingRatio(dampingRatio);
    // With automatic distance the field is left unused and is not written back: a distance of 5
    // then has no effect on the joint. The component's anchors are not applied yet at this point.
    if (!autoConfigureDistance) {
        spring.SetDistance(distance);
    }
    return spring;
}

} // namespace Platform

// Just the concrete kinds are listed; Joint2DComponent is abstract through its pure MakeJoint().
// The names are fully qualified because the namespace is closed above.
PLATFORM_REGISTER_TYPE(Platform::FixedJoint2DComponent)
PLATFORM_REGISTER_TYPE(Platform::HingeJoint2DComponent)
PLATFORM_REGISTER_TYPE(Platform::WheelJoint2DComponent)
PLATFORM_REGISTER_TYPE(Platform::SliderJoint2DComponent)
PLATFORM_REGISTER_TYPE(Platform::SpringJoint2DComponent)
