/*
 * Checks each kind of joint by building a tiny world, stepping it at a fixed rate and reading
 * where the bodies end up. StepFor and Box supply the shared time step and the boxed bodies; a
 * null connected body ties a joint to the world itself. Expected values follow from speeds, limits
 * and masses set in the same test, with tolerances for solver error. The last tests cover the
 * joint's life: breaking disables it, and destroying its bodies either reattaches or removes it.
 */
#include <gtest/gtest.h>

#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

using namespace Platform;

namespace {

// Fifty steps make one simulated second, which is how the step counts below translate into time.
constexpr float Step = 1.0f / 50.0f;

void StepFor(PhysicsWorld& aWorld, int aSteps) {
    for (int i = 0; i < aSteps; ++i) {
        aWorld.Step(Step);
    }
}

Body2D& Box(PhysicsWorld& aWorld, Vec2 aAt, Vec2 aSize = {1.0f, 1.0f}, float aMass = 1.0f) {
    BodyDef2D def;
    def.Position = aAt;
    def.Mass = aMass;
    Body2D& body = aWorld.CreateBody(def);
    aWorld.CreateBoxCollider(&body, aSize);
    return body;
}

} // namespace

TEST(PhysicsJoints, HingeMotorTurnsWithinItsLimits) {
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f});
    Body2D& door = Box(world, {1.0f, 0.0f}, {2.0f, 0.2f});
    HingeJoint2D& hinge = world.CreateHingeJoint(door, nullptr);
    // The door's centre is at x = 1, so a local anchor of -1 puts the hinge at the world origin,
    // the point checked further down.
    hinge.SetAnchor({-1.0f, 0.0f}).SetUseLimits(true).SetLimits({-30.0f, 45.0f}); // base setters keep the chain
    hinge.SetMotor({90.0f, 1000.0f}).SetUseMotor(true);

    // The highest angle is tracked on each step because a door that swung past 45 degrees and came
    // back would still pass the final check. At 90 degrees a second the limit is reached after
    // about half a second of the two simulated.
    float highest = -1000.0f;
    for (int i = 0; i < 100; ++i) {
        world.Step(Step);
        highest = std::max(highest, hinge.JointAngle());
    }
    EXPECT_NEAR(hinge.JointAngle(), 45.0f, 1.0f);
    EXPECT_LT(highest, 46.0f);
    EXPECT_NEAR(door.Rotation(), 45.0f, 1.0f); // counter-clockwise for a positive speed
    EXPECT_NEAR(Vec2::Distance(hinge.WorldAnchor(), {0.0f, 0.0f}), 0.0f, 0.01f);

    // Reversing the motor has to release the upper limit and cross 75 degrees to the lower one,
    // which takes under a second at full speed.
    hinge.SetMotorSpeed(-90.0f);
    StepFor(world, 100);
    EXPECT_NEAR(hinge.JointAngle(), -30.0f, 1.0f);
}

TEST(PhysicsJoints, SliderStopsAtItsLimits) {
    PhysicsWorld world;
    Body2D& platform = Box(world, {0.0f, 0.0f}, {2.0f, 0.3f});
    SliderJoint2D& slider = world.CreateSliderJoint(platform, nullptr);
    // An angle of 90 degrees points the sliding axis along +y, so the translation matches the
    // platform's height. At 2 units a second the limit of 3 is reached in about 1.5 of the 3
    // simulated seconds.
    slider.SetAngle(90.0f).SetUseLimits(true).SetLimits({-1.0f, 3.0f});
    slider.SetMotor({2.0f, 500.0f}).SetUseMotor(true);
    StepFor(world, 150);
    EXPECT_NEAR(slider.JointTranslation(), 3.0f, 0.02f);
    EXPECT_NEAR(platform.Position().y, 3.0f, 0.02f);
    EXPECT_NEAR(platform.Position().x, 0.0f, 1e-3f); // only along the axis
    EXPECT_NEAR(platform.Rotation(), 0.0f, 0.1f);

    slider.SetUseMotor(false); // gravity pulls it down to the lower limit
    StepFor(world, 150);
    EXPECT_NEAR(slider.JointTranslation(), -1.0f, 0.02f);
}

TEST(PhysicsJoints, WheelMotorDrivesACart) {
    PhysicsWorld world;
    Collider2D& ground = world.CreateBoxCollider(nullptr, {200.0f, 1.0f});
    ground.SetWorldPose({0.0f, -0.5f}, 0.0f);
    Body2D& cart = Box(world, {0.0f, 1.0f}, {2.0f, 0.5f}, 4.0f);
    for (float x : {-0.8f, 0.8f}) {
        BodyDef2D def;
        def.Position = {x, 0.4f};
        Body2D& wheel = world.CreateBody(def);
        world.CreateCircleCollider(&wheel, 0.4f).SetFriction(1.0f);
        WheelJoint2D& joint = world.CreateWheelJoint(cart, &wheel);
        // The cart's centre is at y = 1, so -0.6 lands on the wheel's centre at 0.4. With a radius
        // of 0.4 the wheel starts just touching the ground, whose top is at y = 0.
        joint.SetAnchor({x, -0.6f});
        // One turn a second on a 0.4 radius wheel is 2 * pi * 0.4, about 2.5 units a second, or
        // some 7.5 units in three seconds. The bounds of 2 and 5 below leave room for getting up
        // to speed.
        joint.SetMotor({360.0f, 50.0f}).SetUseMotor(true);
    }
    StepFor(world, 150);
    EXPECT_GT(cart.Position().x, 5.0f); // rolled towards +x
    EXPECT_GT(cart.Velocity().x, 2.0f);
    EXPECT_NEAR(cart.Rotation(), 0.0f, 5.0f);
}

TEST(PhysicsJoints, JointOverItsBreakForceIsDisabledWithOneBrokenCallback) {
    class BreakListener : public ContactHandler2D {
    public:
        void OnJointBreak2D(Joint2D&) override { ++Count; }
        int Count = 0;
    };
    PhysicsWorld world;
    Body2D& weight = Box(world, {0.0f, -1.0f}, {0.5f, 0.5f}, 10.0f);
    HingeJoint2D& rope = world.CreateHingeJoint(weight, nullptr);
    // The anchor one unit above the weight's centre is the world origin, so the weight hangs
    // straight down and starts at rest.
    rope.SetAnchor({0.0f, 1.0f}).SetBreakForce(150.0f); // holds 98 N at rest
    int broken = 0;
    rope.SetBrokenHandler([&](Joint2D& aJoint) {
        ++broken;
        EXPECT_EQ(&aJoint, &rope);
    });
    BreakListener listener;
    rope.SetTarget(&listener);

    StepFor(world, 50);
    EXPECT_EQ(broken, 0);
    EXPECT_NEAR(weight.Position().y, -1.0f, 0.05f);

    // An impulse of 200 on a mass of 10 adds 20 units a second downwards. Stopping that within one
    // step of 0.02 s would take about 10000 N, far over the limit of 150.
    weight.AddForce({0.0f, -200.0f}, ForceMode2D::Impulse);
    StepFor(world, 50);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(listener.Count, 1);
    EXPECT_TRUE(rope.IsBroken());
    EXPECT_FALSE(rope.Enabled());
    EXPECT_LT(weight.Position().y, -5.0f); // it fell
    EXPECT_EQ(world.JointCount(), 1u);     // disabled, not destroyed
}

TEST(PhysicsJoints, FixedJointHoldsAndSpringPullsBack) {
    PhysicsWorld world;
    Body2D& anchor = Box(world, {0.0f, 0.0f});
    // A static body ignores gravity, so the box held beside it stays up through the fixed joint
    // alone; the half-unit gap between the two boxes rules out support by contact.
    anchor.SetType(BodyType2D::Static);
    Body2D& held = Box(world, {1.5f, 0.0f});
    world.CreateFixedJoint(held, &anchor);
    Body2D& bob = Box(world, {5.0f, 0.0f});
    SpringJoint2D& spring = world.CreateSpringJoint(bob, nullptr);
    spring.SetFrequency(2.0f).SetDampingRatio(0.5f);
    ASSERT_NEAR(spring.Distance(), 0.0f, 0.01f); // the anchors start together
    // With the upper anchor at y = 2 and a length of 2, the unloaded spring would hold the bob at
    // y = 0. Both values are set after the check above, since they replace the distance taken at
    // creation.
    spring.SetDistance(2.0f).SetConnectedAnchor({5.0f, 2.0f});
    StepFor(world, 200);
    EXPECT_NEAR(held.Position().x, 1.5f, 0.05f);
    EXPECT_NEAR(held.Position().y, 0.0f, 0.05f);
    // Hangs a little below 2 units under its anchor: gravity stretches the spring.
    EXPECT_NEAR(bob.Position().x, 5.0f, 0.05f);
    EXPECT_LT(bob.Position().y, 0.0f);
    EXPECT_GT(bob.Position().y, -1.0f);
}

TEST(PhysicsJoints, DestroyingTheConnectedBodyLeavesTheJointOnTheWorld) {
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f});
    Body2D& a = Box(world, {0.0f, 0.0f});
    Body2D& b = Box(world, {2.0f, 0.0f});
    HingeJoint2D& hinge = world.CreateHingeJoint(a, &b);
    // Losing the connected body turns the joint into one tied to the world, still enabled.
    // Destroying its own body, further down, takes the joint with it.
    world.DestroyBody(b);
    EXPECT_EQ(hinge.ConnectedBody(), nullptr);
    EXPECT_TRUE(hinge.Enabled());
    world.DestroyBody(a);
    EXPECT_EQ(world.JointCount(), 0u);
}
