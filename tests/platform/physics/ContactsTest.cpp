/*
 * Exercises collision and trigger events directly on a PhysicsWorld, without scene objects.
 * Colliders and bodies report to a ContactHandler2D set as their target, and Recorder notes what
 * arrives, while DropBox and Ground build a falling box and a bodyless floor. Events come during
 * Step, but also straight from calls that end a contact, such as destroying a body or disabling a
 * collider. Handlers may destroy bodies, whereas a nested Step is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LogSink.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace Platform;

namespace {

// Fifty steps make one second, which gives the step counts below their meaning: 100 steps are 2 s.
constexpr float Step = 1.0f / 50.0f;

/// Writes down every event it receives, with the other side's name.
class Recorder : public ContactHandler2D {
public:
    explicit Recorder(std::string aName = "") : Name(std::move(aName)) {}
    void OnCollisionEnter2D(const Collision2D& aCollision) override {
        Log.push_back("enter " + aCollision.Collider->Name());
        // Keeps a copy, so a test can look at points and velocities after the handler has
        // returned. The body and collider pointers inside stay usable only as long as those
        // objects exist.
        Enters.push_back(aCollision);
    }
    void OnCollisionExit2D(const Collision2D& aCollision) override { Log.push_back("exit " + aCollision.Collider->Name()); }
    void OnTriggerEnter2D(Collider2D& aOther) override { Log.push_back("trigger enter " + aOther.Name()); }
    void OnTriggerExit2D(Collider2D& aOther) override { Log.push_back("trigger exit " + aOther.Name()); }

    [[nodiscard]] int Count(const std::string& aEntry) const { return static_cast<int>(std::count(Log.begin(), Log.end(), aEntry)); }

    std::string Name;
    std::vector<std::string> Log;
    std::vector<Collision2D> Enters;
};

void StepFor(PhysicsWorld& aWorld, int aSteps) {
    for (int i = 0; i < aSteps; ++i) {
        aWorld.Step(Step);
    }
}

Body2D& DropBox(PhysicsWorld& aWorld, int aLayer, Vec2 aAt, const std::string& aName = "box") {
    BodyDef2D def;
    def.Name = aName;
    def.Position = aAt;
    Body2D& body = aWorld.CreateBody(def);
    // The collider gets the name as well as the body, because Recorder writes collider names into
    // its log.
    aWorld.CreateBoxCollider(&body, {1.0f, 1.0f}).SetLayer(aLayer).SetName(aName);
    return body;
}

Collider2D& Ground(PhysicsWorld& aWorld, int aLayer) {
    // A null body makes the collider stand alone in the world, so it is placed by its own pose.
    // With the centre at -0.5 and a height of 1, its top is at y = 0.
    Collider2D& ground = aWorld.CreateBoxCollider(nullptr, {20.0f, 1.0f}).SetLayer(aLayer).SetName("ground");
    ground.SetWorldPose({0.0f, -0.5f}, 0.0f);
    return ground;
}

} // namespace

TEST(PhysicsContacts, LayerPairsCollideOrPassThroughAsTheMatrixSays) {
    struct Case {
        int falling;
        int ground;
        bool collides;
    };
    // The pair 8 and 9 is tried both ways round, as the matrix must not depend on which side
    // falls. Ignoring 8 with 9 leaves 8 with 8 colliding, while 31 is set to ignore itself and
    // still meets 9.
    const Case cases[] = {{0, 0, true}, {8, 9, false}, {9, 8, false}, {8, 8, true}, {31, 9, true}, {20, 31, false}, {31, 31, false}};
    for (const Case& c : cases) {
        PhysicsWorld world;
        LayerCollisionMatrix matrix;
        matrix.SetIgnore(8, 9).SetIgnore(20, 31).SetIgnore(31, 31);
        world.SetMatrix(matrix);
        Ground(world, c.ground);
        Body2D& box = DropBox(world, c.falling, {0.0f, 2.0f});
        StepFor(world, 100);
        SCOPED_TRACE("layers " + std::to_string(c.falling) + " on " + std::to_string(c.ground));
        if (c.collides) {
            EXPECT_NEAR(box.Position().y, 0.5f, 0.05f);
        } else {
            EXPECT_LT(box.Position().y, -3.0f);
        }
    }
}

TEST(PhysicsContacts, ChangingTheMatrixLetsArestingBodyFallThrough) {
    PhysicsWorld world;
    Ground(world, 3);
    Body2D& box = DropBox(world, 4, {0.0f, 1.0f});
    StepFor(world, 50);
    ASSERT_NEAR(box.Position().y, 0.5f, 0.05f);
    // The box is already resting when the pair is switched off, so the change has to end an
    // existing contact and get the box moving, not just filter new ones.
    world.SetIgnoreLayerCollision(3, 4);
    StepFor(world, 50);
    EXPECT_LT(box.Position().y, -1.0f);
    EXPECT_TRUE(world.Matrix().Ignores(4, 3));
}

TEST(PhysicsContacts, TriggerEnterAndLeaveFireOncePerSide) {
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f});
    Recorder triggerSide;
    Recorder moverSide;
    Collider2D& zone = world.CreateBoxCollider(nullptr, {2.0f, 2.0f}).SetTrigger(true).SetName("zone");
    zone.SetTarget(&triggerSide);
    BodyDef2D def;
    def.Position = {-4.0f, 0.0f};
    // At 4 units per second for 3 s the mover covers 12 units, from x = -4 to 8, right through the
    // zone that spans -1 to 1.
    def.Velocity = {4.0f, 0.0f};
    Body2D& mover = world.CreateBody(def);
    world.CreateCircleCollider(&mover, 0.25f).SetName("mover");
    // The target sits on the body and not on its collider, so this also checks that a body's
    // target hears the events of its colliders.
    mover.SetTarget(&moverSide);

    StepFor(world, 150); // crosses the zone completely
    EXPECT_EQ(triggerSide.Log, (std::vector<std::string>{"trigger enter mover", "trigger exit mover"}));
    EXPECT_EQ(moverSide.Log, (std::vector<std::string>{"trigger enter zone", "trigger exit zone"}));
    EXPECT_GT(mover.Position().x, 2.0f); // a trigger does not stop anything
}

TEST(PhysicsContacts, CollisionBeginCarriesPointsAndRelativeVelocityToColliderAndBody) {
    PhysicsWorld world;
    Recorder groundSide;
    Recorder colliderSide;
    Recorder bodySide;
    Ground(world, 0).SetTarget(&groundSide);
    BodyDef2D def;
    def.Name = "crate";
    def.Position = {0.0f, 3.0f};
    def.Velocity = {0.0f, -5.0f};
    // Without gravity the crate reaches the ground at exactly its starting speed, so the relative
    // velocity can be checked closely. Its lower edge starts at 2.5 and falls 5 units per second,
    // landing after 0.5 s or 25 of the 40 steps.
    def.GravityScale = 0.0f;
    Body2D& crate = world.CreateBody(def);
    Collider2D& shape = world.CreateBoxCollider(&crate, {1.0f, 1.0f}).SetName("crate");
    shape.SetTarget(&colliderSide);
    crate.SetTarget(&bodySide);

    StepFor(world, 40);
    ASSERT_EQ(colliderSide.Count("enter ground"), 1);
    ASSERT_EQ(bodySide.Count("enter ground"), 1);
    ASSERT_EQ(groundSide.Count("enter crate"), 1);

    const Collision2D& seen = bodySide.Enters.front();
    // "Own" means the receiver's side, while the plain Body and Collider belong to the other one.
    // The same contact therefore looks different in each handler.
    EXPECT_EQ(seen.OwnCollider, &shape);
    EXPECT_EQ(seen.OwnBody, &crate);
    EXPECT_EQ(seen.Body, nullptr); // the ground has no body
    // The box lands flat on one edge, which gives a contact point at each of its two lower
    // corners.
    EXPECT_EQ(seen.ContactCount, 2);
    for (int i = 0; i < seen.ContactCount; ++i) {
        EXPECT_NEAR(seen.Contacts[static_cast<size_t>(i)].Point.y, 0.0f, 0.05f);
        EXPECT_NEAR(seen.Contacts[static_cast<size_t>(i)].Normal.y, 1.0f, 1e-4f); // out of the ground, towards the crate
        EXPECT_EQ(seen.Contacts[static_cast<size_t>(i)].Collider->Name(), "ground");
    }
    // The value is the other side's velocity minus the receiver's: 0 - (-5) = 5 for the crate. The
    // ground sees the reverse, so both the velocity and the normal change sign there.
    EXPECT_NEAR(seen.RelativeVelocity.y, 5.0f, 1e-3f); // the ground approaches the crate upwards
    const Collision2D& mirrored = groundSide.Enters.front();
    EXPECT_NEAR(mirrored.RelativeVelocity.y, -5.0f, 1e-3f);
    EXPECT_NEAR(mirrored.Contacts[0].Normal.y, -1.0f, 1e-4f);
}

TEST(PhysicsContacts, OneReceiverOnBothColliderAndBodyHearsEachEventOnce) {
    PhysicsWorld world;
    Recorder both;
    Ground(world, 0);
    Body2D& box = DropBox(world, 0, {0.0f, 1.0f});
    box.SetTarget(&both);
    // The same receiver is reachable by two routes, through the body and through the collider, and
    // must still be called once.
    box.Colliders().front()->SetTarget(&both);
    StepFor(world, 50);
    EXPECT_EQ(both.Count("enter ground"), 1);
}

TEST(PhysicsContacts, ConcavePolygonCountsAsOneColliderForEvents) {
    PhysicsWorld world;
    Recorder ground;
    Ground(world, 0).SetTarget(&ground);
    BodyDef2D def;
    def.Position = {0.0f, 1.0f};
    Body2D& body = world.CreateBody(def);
    // A "U" whose two legs touch the ground: several solver shapes, one collider.
    world.CreatePolygonCollider(&body, {{-1, 0}, {-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {1, 0}, {1, 2}, {-1, 2}}).SetName("u");
    // More than one fixture proves that the outline was split. Without that, the single enter
    // event below would say nothing about merging the parts.
    EXPECT_GT(body.Colliders().front()->Fixtures().size(), 1u);
    StepFor(world, 100);
    EXPECT_EQ(ground.Count("enter u"), 1);
    EXPECT_NEAR(body.Position().y, 0.0f, 0.05f);
    // The mass stays 1 and does not follow the shape, whose area is 4 - 1 = 3, nor the number of
    // fixtures.
    EXPECT_NEAR(body.Mass(), 1.0f, 1e-6f);
}

TEST(PhysicsContacts, DestroyingABodyTellsTheOtherSideItLeft) {
    PhysicsWorld world;
    Recorder ground;
    Ground(world, 0).SetTarget(&ground);
    Body2D& box = DropBox(world, 0, {0.0f, 1.0f}, "doomed");
    StepFor(world, 50);
    ASSERT_EQ(ground.Count("enter doomed"), 1);
    world.DestroyBody(box);
    // The exit is reported from within DestroyBody, with no step in between, and still carries the
    // name of the collider that is going away.
    EXPECT_EQ(ground.Count("exit doomed"), 1);
    EXPECT_EQ(world.BodyCount(), 0u);
    EXPECT_EQ(world.ColliderCount(), 1u);
}

TEST(PhysicsContacts, HandlersMayDestroyWhatTheyHit) {
    // Two boxes land on a ground that removes whatever touches it, inside the callback.
    class Remover : public ContactHandler2D {
    public:
        explicit Remover(PhysicsWorld& aWorld) : _world(aWorld) {}
        void OnCollisionEnter2D(const Collision2D& aCollision) override {
            ++Hits;
            // Body is null when the other collider stands alone in the world, so it must be
            // checked before it is dereferenced. After DestroyBody the collision's pointers to
            // that body are no longer usable, which is why the destruction comes last.
            if (aCollision.Body != nullptr) {
                _world.DestroyBody(*aCollision.Body);
            }
        }
        int Hits = 0;

    private:
        PhysicsWorld& _world;
    };
    PhysicsWorld world;
    Remover remover(world);
    Recorder boxSide;
    Ground(world, 0).SetTarget(&remover);
    // The boxes are 4 apart and 1 wide, so they never touch each other and the only contacts are
    // with the ground.
    DropBox(world, 0, {-2.0f, 1.0f}, "a").SetTarget(&boxSide);
    DropBox(world, 0, {2.0f, 1.0f}, "b").SetTarget(&boxSide);
    StepFor(world, 60);
    EXPECT_EQ(remover.Hits, 2);
    EXPECT_EQ(world.BodyCount(), 0u);
    // The boxes heard nothing once removed (the ground's handler ran first).
    EXPECT_EQ(boxSide.Count("enter ground"), 0);
}

TEST(PhysicsContacts, DisablingAColliderEndsItsContacts) {
    PhysicsWorld world;
    Recorder ground;
    Ground(world, 0).SetTarget(&ground);
    Body2D& box = DropBox(world, 0, {0.0f, 1.0f}, "box");
    StepFor(world, 50);
    // The exit comes straight from this call, before any further step. The body itself stays in
    // the world and falls on without a collider.
    box.Colliders().front()->SetEnabled(false);
    EXPECT_EQ(ground.Count("exit box"), 1);
    StepFor(world, 20);
    EXPECT_LT(box.Position().y, 0.0f); // nothing holds it any more
}

TEST(PhysicsContacts, StepFromAHandlerIsRefusedWithAWarning) {
    class Stepper : public ContactHandler2D {
    public:
        explicit Stepper(PhysicsWorld& aWorld) : _world(aWorld) {}
        // The name Step in the argument is the time step constant; the call itself goes back into
        // the world that is in the middle of stepping.
        void OnCollisionEnter2D(const Collision2D&) override { _world.Step(Step); }

    private:
        PhysicsWorld& _world;
    };
    PhysicsWorld world;
    Stepper stepper(world);
    Ground(world, 0).SetTarget(&stepper);
    DropBox(world, 0, {0.0f, 1.0f});
    ScopedLogCapture log;
    StepFor(world, 50);
    // The box lands once, so there is one refused call and one warning, and the outer steps carry
    // on. A step of zero length draws a different warning.
    EXPECT_EQ(log.Count("Step called from a physics event handler"), 1);
    world.Step(0.0f);
    EXPECT_TRUE(log.Contains("time step of"));
}

TEST(PhysicsContacts, AutomaticMassComesFromTheCollidersAndGivesWayToTheSetOne) {
    PhysicsWorld world;
    BodyDef2D def;
    def.Mass = 3.0f;
    Body2D& body = world.CreateBody(def);
    world.CreateCircleCollider(&body, 0.5f);
    // A body starts with automatic mass off, so adding a collider leaves the mass from its
    // definition alone.
    EXPECT_NEAR(body.Mass(), 3.0f, 1e-6f);
    body.SetAutoMass(true);
    EXPECT_TRUE(body.AutoMass());
    // The radius is 0.5, so the area is pi * 0.25, about 0.785. The mass set on the next line has
    // no effect while automatic mass is on and shows up once it is switched off.
    EXPECT_NEAR(body.Mass(), 3.14159265f * 0.25f, 1e-4f); // the disc's area at density 1
    body.SetMass(5.0f);                                   // kept for later
    EXPECT_NEAR(body.Mass(), 3.14159265f * 0.25f, 1e-4f);
    body.SetAutoMass(false);
    EXPECT_NEAR(body.Mass(), 5.0f, 1e-6f);
}
