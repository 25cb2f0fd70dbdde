/*
 * Runs the physics components on scene objects inside a TestHarness, whose steps move bodies, copy
 * poses between transforms and bodies, and deliver contact events. Ground and Crate build the
 * usual scene and ContactLog records what an object hears. The tests check that the scene side and
 * the physics world stay in agreement when objects move, change layer, are switched off or are
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Body2DComponent.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

namespace {

/// A game-side component that hears its object's physics events.
class ContactLog : public SceneComponent, public ContactHandler2D {
public:
    void OnCollisionEnter2D(const Collision2D& aCollision) override {
        SceneObject* other = Physics2D::ObjectOf(aCollision.Collider);
        // Entries name the scene object behind the other collider, with "?" when there is none, so
        // a test compares plain strings.
        Entries.push_back("enter " + (other != nullptr ? other->GetName() : std::string("?")));
    }
    void OnCollisionExit2D(const Collision2D& aCollision) override {
        SceneObject* other = Physics2D::ObjectOf(aCollision.Collider);
        Entries.push_back("exit " + (other != nullptr ? other->GetName() : std::string("?")));
    }
    void OnTriggerEnter2D(Collider2D& aOther) override { Entries.push_back("trigger enter " + Physics2D::ObjectOf(&aOther)->GetName()); }
    void OnTriggerExit2D(Collider2D& aOther) override { Entries.push_back("trigger exit " + Physics2D::ObjectOf(&aOther)->GetName()); }
    void OnJointBreak2D(Joint2D&) override { Entries.push_back("joint broke"); }
    std::vector<std::string> Entries;
};

SceneObject& Ground(const char* aName = "ground") {
    SceneObject& ground = SceneObject::Create(aName);
    // The box is 1 high and centred at -0.5, which puts its top at y = 0. It gets no body, so it
    // stays put and does not add to the world's body count.
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider2DComponent>().SetSize({20.0f, 1.0f});
    return ground;
}

SceneObject& Crate(const char* aName, Vec3 aAt) {
    SceneObject& crate = SceneObject::Create(aName);
    crate.GetTransform().SetPosition(aAt);
    crate.AddComponent<Body2DComponent>();
    // The collider keeps its default size. A crate at rest on the ground has its centre at y =
    // 0.5, the height the tests look for.
    crate.AddComponent<BoxCollider2DComponent>();
    return crate;
}

} // namespace

TEST(PhysicsComponents, ABodyFallsInTheFixedStepAndItsObjectHearsTheLanding) {
    TestHarness harness;
    SceneObject& ground = Ground();
    ContactLog& groundLog = ground.AddComponent<ContactLog>();
    SceneObject& crate = Crate("crate", {2.0f, 3.0f, 5.0f});
    ContactLog& crateLog = crate.AddComponent<ContactLog>();
    harness.Step(120);
    const Vec3 at = crate.GetTransform().Position();
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.5f, 0.02f);
    EXPECT_EQ(at.z, 5.0f); // depth is left alone
    // Comparing the whole list also proves that a crate lying on the ground does not report its
    // landing again on later steps.
    EXPECT_EQ(crateLog.Entries, std::vector<std::string>{"enter ground"});
    EXPECT_EQ(groundLog.Entries, std::vector<std::string>{"enter crate"});

    Destroy(&crate);
    // The other side still hears the exit after the crate is destroyed, and under its name. The
    // body count falls to zero because the ground has no body.
    harness.Step(2);
    EXPECT_EQ(groundLog.Entries.back(), "exit crate");
    EXPECT_EQ(Physics2D::World().BodyCount(), 0u);
}

TEST(PhysicsComponents, MovingATransformTeleportsItsBody) {
    TestHarness harness;
    SceneObject& crate = Crate("crate", {0.0f, 0.0f, 0.0f});
    // Without gravity only the transform can move the crate, so the position checks need no
    // allowance for falling.
    crate.GetComponent<Body2DComponent>()->Body().SetGravityScale(0.0f);
    harness.Step(5);
    crate.GetTransform().SetPosition({4.0f, 1.0f, 0.0f});
    // The steps after the move show that the body took over the new position and did not write its
    // old one back to the transform.
    harness.Step(5);
    EXPECT_NEAR(crate.GetComponent<Body2DComponent>()->Body().Position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 1e-4f);
}

TEST(PhysicsComponents, ObjectLayersFollowTheMatrix) {
    TestHarness harness;
    Physics2D::World().SetIgnoreLayerCollision(8, 9);
    SceneObject& ground = Ground();
    // The layer is set after the collider was added, so the collider has to follow later changes
    // of its object's layer. "solid" keeps its default layer and lands on the same ground, which
    // shows that only the pair 8 and 9 is ignored.
    ground.SetLayer(9);
    SceneObject& ghost = Crate("ghost", {0.0f, 2.0f, 0.0f});
    ghost.SetLayer(8);
    SceneObject& solid = Crate("solid", {3.0f, 2.0f, 0.0f});
    harness.Step(120);
    EXPECT_LT(ghost.GetTransform().Position().y, -3.0f);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST(PhysicsComponents, ChildColliderAttachesToTheParentBodyAndTriggersReachBothObjects) {
    TestHarness harness;
    Physics2D::World().SetGravity({0.0f, 0.0f});
    SceneObject& zone = SceneObject::Create("zone");
    zone.AddComponent<BoxCollider2DComponent>().SetSize({2.0f, 2.0f}).SetTrigger(true);
    ContactLog& zoneLog = zone.AddComponent<ContactLog>();

    SceneObject& car = SceneObject::Create("car");
    car.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    Body2DComponent& body = car.AddComponent<Body2DComponent>();
    ContactLog& carLog = car.AddComponent<ContactLog>();
    SceneObject& bumper = SceneObject::Create("bumper", &car.GetTransform());
    // The bumper sits 1 ahead of the car and has no body of its own, so its collider joins the
    // body of its parent. The car carries it through the zone, which spans x from -1 to 1.
    bumper.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    CircleCollider2DComponent& shape = bumper.AddComponent<CircleCollider2DComponent>();
    ContactLog& bumperLog = bumper.AddComponent<ContactLog>();
    EXPECT_EQ(shape.AttachedBody(), &body);
    body.Body().SetVelocity({5.0f, 0.0f});

    harness.Step(150);
    // The zone names the bumper and not the car: events refer to the object that owns the
    // collider, even where the body belongs to its parent.
    EXPECT_EQ(zoneLog.Entries, (std::vector<std::string>{"trigger enter bumper", "trigger exit bumper"}));
    EXPECT_EQ(bumperLog.Entries, (std::vector<std::string>{"trigger enter zone", "trigger exit zone"}));
    EXPECT_EQ(carLog.Entries, bumperLog.Entries); // the body's object hears its collider's events too
    EXPECT_NEAR(bumper.GetTransform().Position().x - car.GetTransform().Position().x, 1.0f, 1e-4f);
}

TEST(PhysicsComponents, SwitchingAColliderOffLetsGo) {
    TestHarness harness;
    SceneObject& ground = Ground();
    SceneObject& crate = Crate("crate", {0.0f, 1.0f, 0.0f});
    harness.Step(60);
    // The crate has come to rest by now. Deactivating the ground must remove its collider and also
    // set the resting crate moving again.
    ground.SetActive(false);
    harness.Step(60);
    EXPECT_LT(crate.GetTransform().Position().y, -1.0f);
}

TEST(PhysicsComponents, BrokenJointComponentRaisesOnceAndTellsItsObject) {
    TestHarness harness;
    SceneObject& lamp = Crate("lamp", {0.0f, 2.0f, 0.0f});
    ContactLog& log = lamp.AddComponent<ContactLog>();
    HingeJoint2DComponent& hinge = lamp.AddComponent<HingeJoint2DComponent>();
    ASSERT_NE(hinge.Hinge(), nullptr);  // made when it switched on; from then on the joint is changed directly
    hinge.Hinge()->SetBreakForce(5.0f); // less than the lamp's weight
    hinge.Hinge()->SetAnchor({0.0f, 1.0f});
    int broken = 0;
    hinge.EventBroken.Add([&](Joint2DComponent&) { ++broken; });
    harness.Step(60);
    // The steps continue after the break, so a count of one shows that the event is not raised
    // again. The lamp started at y = 2 and ends below 1, so nothing holds it any longer.
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(std::count(log.Entries.begin(), log.Entries.end(), "joint broke"), 1);
    EXPECT_LT(lamp.GetTransform().Position().y, 1.0f);
}

TEST(PhysicsComponents, EachHarnessStartsFromTheDefaultSettings) {
    {
        // The inner scope ends the first harness before the second one starts. Changed gravity or
        // layer pairs must not reach the next test through the world that Physics2D::World() hands
        // out.
        TestHarness harness;
        Physics2D::World().SetGravity({0.0f, 5.0f}).SetIgnoreLayerCollision(1, 2);
    }
    TestHarness harness;
    EXPECT_EQ(Physics2D::World().Gravity(), Vec2(0.0f, -9.81f));
    EXPECT_TRUE(Physics2D::World().Matrix().Collides(1, 2));
}

TEST(PhysicsComponents, AChildColliderMovedOnItsBodyTakesItsShapeAlong) {
    TestHarness harness;
    SceneObject& hero = SceneObject::Create("hero");
    // The hero stays at the origin, so the head's local positions are also the world points
    // queried below.
    hero.AddComponent<Body2DComponent>().Body().SetGravityScale(0.0f);
    SceneObject& head = SceneObject::Create("head", &hero.GetTransform());
    head.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    head.AddComponent<CircleCollider2DComponent>().SetRadius(0.2f);
    harness.Step(2);
    EXPECT_EQ(Physics2D::ObjectOf(Physics2D::OverlapPoint({0.0f, 1.0f}, LayerMask::Everything())), &head);
    head.GetTransform().SetLocalPosition({0.5f, 1.5f, 0.0f}); // as a bone link would move it
    harness.Step(2);
    // The two spots are about 0.71 apart and the circle's radius is 0.2, so the old point can only
    // be hit if the shape stayed behind.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.0f}, LayerMask::Everything()), nullptr);
    EXPECT_EQ(Physics2D::ObjectOf(Physics2D::OverlapPoint({0.5f, 1.5f}, LayerMask::Everything())), &head);
}
