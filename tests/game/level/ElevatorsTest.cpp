/*
 * Checks how lifts and carts choose a stop, travel to it and treat calls that come at awkward
 * moments. The first tests exercise the stop lists and the queue of held calls on their own; the
 * later ones build a whole car from scene objects and step the physics until it halts. A call
 * enters through CallAction, Floor() then names the target while the car is still travelling, and
 * the position is compared after IsMoving() turns false. Calls made during a pause are held and
 * replayed when gameState returns to Gameplay. The tests step at least one frame between building
 * a car and calling it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "game/creatures/ObjectPart.h"
#include "game/level/ActionList.h"
#include "game/level/ElevatorLimit.h"
#include "game/level/Elevators.h"
#include "game/level/PendingCalls.h"
#include "game/player/combat/Health.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/level/LevelObjectsFixture.h"
#include "tests/game/level/GameplayWorld.h"

namespace {

using Platform::SceneObject;
using Platform::Vec3;
using namespace Vexmire;

// Used both for the lift's destroyMask and for the creatures placed under it; the two must agree
// or the car would not crush them.
constexpr int kEnemiesLayer = 9;

// --- the stop lists ---

TEST(StopListTest, LimitsCurrentFloorAndNeighboursFollowTheListOrder) {
    // With no floors the limits stay at inverted extremes, the lower above the upper, and no
    // position matches a floor.
    ElevatorLimit empty;
    EXPECT_EQ(empty.LowerLimit(), 9999.0f);
    EXPECT_EQ(empty.UpperLimit(), -9999.0f);
    EXPECT_EQ(empty.GetCurrentFloor(0.0f), "");

    ElevatorLimit limit;
    // Deliberately out of order by height and with "middle" twice, so that a lookup by list order
    // gives other answers than one by height. The limits go by height all the same: 9 is the upper
    // limit although it stands last.
    limit.floors = {{"top", 6.0f}, {"middle", 3.0f}, {"bottom", 0.0f}, {"middle", 9.0f}};
    EXPECT_EQ(limit.LowerLimit(), 0.0f);
    EXPECT_EQ(limit.UpperLimit(), 9.0f);
    struct Case {
        float position;
        const char* floor;
    };
    // A floor matches within about 0.2 of its height: -0.2 still counts as "bottom" at 0, -0.21
    // does not, and 3.25 is too far from 3. At 9.0 the second "middle" matches, so this lookup
    // reaches repeated names as well.
    for (const Case& c :
         {Case{3.125f, "middle"}, Case{2.875f, "middle"}, Case{3.25f, ""}, Case{-0.2f, "bottom"}, Case{-0.21f, ""}, Case{9.0f, "middle"}})
        EXPECT_EQ(limit.GetCurrentFloor(c.position), c.floor) << c.position;
    EXPECT_FALSE(limit.HasFloorAbove("top"));
    EXPECT_EQ(limit.GetFloorAbove("top"), "");
    EXPECT_EQ(limit.GetFloorAbove("middle"), "top"); // the first entry of a name counts
    EXPECT_EQ(limit.GetFloorBelow("middle"), "bottom");
    // Below means the next entry in the list, not a lower height: "bottom" at 0 is followed by the
    // second "middle" at 9, so it has a floor below.
    EXPECT_TRUE(limit.HasFloorBelow("bottom"));
    // A name that is not in the list has no neighbours; the query gives false or an empty name
    // instead of failing.
    EXPECT_FALSE(limit.HasFloorBelow("roof"));
    EXPECT_EQ(limit.GetFloorBelow("roof"), "");

    // Stations run left to right, so the right neighbour is the next entry, while for floors the
    // one above is the previous entry.
    HelevatorLimit stations;
    stations.floors = {{"west", -4.0f}, {"east", 4.0f}};
    EXPECT_EQ(stations.LeftLimit(), -4.0f);
    EXPECT_EQ(stations.RightLimit(), 4.0f);
    EXPECT_EQ(stations.GetFloorRight("west"), "east");
    EXPECT_FALSE(stations.HasFloorRight("east"));
    EXPECT_TRUE(stations.HasFloorLeft("east"));
}

// --- the pending calls ---

TEST(PendingCallsTest, AReplayTakesTheListOutSoACallHeldAgainWaitsForTheNextEntry) {
    PendingCalls calls;
    std::vector<std::string> replayed;
    // The handler holds a new call while the replay is still running. Were the replay to walk the
    // live list, these additions would be replayed too and the loop would keep feeding itself.
    calls.Subscribe(PendingCalls::Replay::All, [&](SceneObject*, const std::string& aPort, const std::string& aArguments) {
        replayed.push_back(aPort + ":" + aArguments);
        calls.Hold(nullptr, aPort, aArguments + "+"); // another handler left Gameplay again
    });
    calls.Hold(nullptr, "MoveTo", "a");
    calls.Hold(nullptr, "MoveTo", "b");
    calls.OnStateChanged(true);
    EXPECT_EQ(replayed, (std::vector<std::string>{"MoveTo:a", "MoveTo:b"}));
    // Both calls held during the replay are still waiting, each with one "+" added, which shows
    // they were stored but not run in the same pass.
    ASSERT_EQ(calls.Items().size(), 2u);
    EXPECT_EQ(calls.Items()[0].arguments, "a+");
    calls.OnStateChanged(false); // leaving Gameplay replays nothing
    EXPECT_EQ(replayed.size(), 2u);
}

TEST(PendingCallsTest, FirstOnlyReplaysTheFirstAndDropsTheRest) {
    PendingCalls calls;
    std::vector<std::string> replayed;
    calls.Subscribe(PendingCalls::Replay::FirstOnly,
                    [&](SceneObject*, const std::string&, const std::string& aArguments) { replayed.push_back(aArguments); });
    for (const char* name : {"x", "y", "z"})
        calls.Hold(nullptr, "MoveTo", name);
    // Of x, y and z just x reaches the handler, and the list ends empty, so y and z cannot turn up
    // at a later entry into Gameplay.
    calls.OnStateChanged(true);
    EXPECT_EQ(replayed, std::vector<std::string>{"x"});
    EXPECT_TRUE(calls.Items().empty());
}

// --- the cars, in a world with physics ---

class ElevatorWorld : public LevelTest::GameplayWorld {
protected:
    // A car of 2 x 0.3 whose top is at its position, on a vertical slider, serving three floors
    // at 6, 3 and 0 (top down), its list calling a probe.
    VerticalElevator& Lift(float aY, ElevatorDir aDir = ElevatorDir::Up) {
        SceneObject& car = SceneObject::Create("Lift");
        // Kept inactive while it is put together, so the components wake with their joint, floors
        // and masks already in place.
        car.SetActive(false);
        car.SetLayer(HeroTesting::kGroundLayer);
        car.SetTag("Transport");
        car.GetTransform().SetPosition({0.0f, aY, 0.0f});
        auto& body = car.AddComponent<Platform::Body2DComponent>();
        body.freezeRotation = true;
        body.mass = 5.0f;
        auto& box = car.AddComponent<Platform::BoxCollider2DComponent>();
        box.SetSize({2.0f, 0.3f});
        // The box is 0.3 high and centred 0.15 below the car's position, so it spans -0.3 to 0 and
        // a floor's height is the height of the surface one stands on.
        box.offset = {0.0f, -0.15f};
        auto& slider = car.AddComponent<Platform::SliderJoint2DComponent>();
        // Listed from the top down because the floor above is looked up as the previous entry; in
        // the opposite order up and down would swap.
        car.AddComponent<ElevatorLimit>().floors = {{"floor_3", 6.0f}, {"floor_2", 3.0f}, {"floor_1", 0.0f}};
        _probe = &SceneObject::Create("Probe").AddComponent<LevelTest::Probe>();
        _probe->isActive = true;
        // The probe records the calls it gets from the car's list, so its count tells how often
        // the list ran.
        car.AddComponent<ActionList>().list.push_back(Item(_probe));
        SceneObject& anchor = SceneObject::Create("Anchor");
        anchor.GetTransform().SetParent(&car.GetTransform(), false);
        SceneObject& gear = SceneObject::Create("Gear");
        gear.GetTransform().SetParent(&car.GetTransform(), false);
        auto& lift = car.AddComponent<VerticalElevator>();
        lift.currentDir = aDir;
        lift.sliderJoint = &slider;
        lift.anchor = &anchor.GetTransform();
        lift.gearTransform = &gear.GetTransform();
        lift.gearAngularVelocity = 90.0f;
        // The curve gives the share of speed taken off while braking. Ending at 0.8 leaves a fifth
        // of it, so the car still creeps towards its stop.
        lift.stopCurve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 0.8f);
        lift.destroyMask = Platform::LayerMask::Of(kEnemiesLayer);
        lift.reverseMask = Platform::LayerMask::Of(HeroTesting::kPlayerLayer);
        // Measured from the car's position, this point lies 0.05 under the underside at -0.3, so
        // the area looks for bodies below the car.
        lift.reverseAreaOffset = {0.0f, -0.35f};
        lift.reverseAreaSize = {2.0f, 0.3f};
        car.SetActive(true);
        return lift;
    }
    static ActionItem Item(InteractiveBehaviour* aTarget) {
        ActionItem item;
        item.target = aTarget;
        item.port = "Default";
        return item;
    }
    // Runs until the car stops (at most aSeconds); its position then.
    float RideOut(ElevatorBase& aCar, float aSeconds = 12.0f) {
        // Turns seconds into frames: 12 s at 0.02 s a frame is about 600. Running out of frames
        // raises no failure here; the caller notices it by the position returned.
        StepUntil([&] { return !aCar.IsMoving(); }, static_cast<int>(aSeconds / HeroTesting::kStep));
        return aCar.GetTransform().Position().y;
    }

    // Set by the latest Lift() and owned by its scene object; it stays null in tests that build
    // just a cart.
    LevelTest::Probe* _probe = nullptr;
};

// "Default" names no floor, so the car goes on in currentDir. From floor_2 going up that is
// floor_3; there nothing lies above, so the direction flips and the target becomes floor_2 again.
TEST_F(ElevatorWorld, AtTheMiddleFloorGoingUpDefaultGoesToTheTopAndAgainBackToTheMiddle) {
    VerticalElevator& lift = Lift(3.0f);
    Step();
    EXPECT_EQ(lift.Floor(), "floor_2");
    lift.CallAction(nullptr, "Default", "");
    EXPECT_TRUE(lift.IsMoving());
    EXPECT_EQ(lift.Floor(), "floor_3");
    EXPECT_NEAR(RideOut(lift), 6.0f, 0.025f);
    EXPECT_EQ(lift.currentDir, ElevatorDir::Up);
    lift.CallAction(nullptr, "Default", ""); // no floor above: back the other way
    EXPECT_EQ(lift.Floor(), "floor_2");
    EXPECT_EQ(lift.currentDir, ElevatorDir::Down);
    EXPECT_NEAR(RideOut(lift), 3.0f, 0.025f);
}

// A press while moving, by where the car is: in mid travel it turns back towards the floor on
// the other side of its target; within 0.3 of the target it carries on to the next floor.
TEST_F(ElevatorWorld, APressWhileMovingTurnsBackInMidTravelAndCarriesOnNearTheTarget) {
    struct Case {
        float pressAt; // height reached going up from floor_1 to floor_2
        const char* floor;
        float stop;
        ElevatorDir dir;
    };
    // At 1.5 the car is 1.5 short of floor_2 at 3, so it turns back to the floor below that
    // target, floor_1. At 2.8 it is 0.2 short, inside the 0.3 zone, so it goes on to floor_3 at 6.
    for (const Case& c : {Case{1.5f, "floor_1", 0.0f, ElevatorDir::Down}, Case{2.8f, "floor_3", 6.0f, ElevatorDir::Up}}) {
        SCOPED_TRACE(c.pressAt);
        Restart();
        VerticalElevator& lift = Lift(0.0f);
        Step();
        lift.CallAction(nullptr, "MoveTo", "floor_2");
        // Asserted, since a press at some other height would test the wrong branch.
        ASSERT_TRUE(StepUntil([&] { return lift.GetTransform().Position().y >= c.pressAt; }, 600));
        lift.CallAction(nullptr, "Default", "");
        EXPECT_EQ(lift.Floor(), c.floor);
        EXPECT_EQ(lift.currentDir, c.dir);
        EXPECT_NEAR(RideOut(lift), c.stop, 0.025f);
    }
}

// 3.05 lies within the 0.2 tolerance of floor_2, so the car counts as having arrived. It is not
// pulled to exactly 3, yet the list runs as it would after a ride.
TEST_F(ElevatorWorld, MoveToTheCurrentFloorDoesNotMoveAndRunsTheListAtOnce) {
    VerticalElevator& lift = Lift(3.05f);
    Step();
    lift.CallAction(nullptr, "MoveTo", "floor_2");
    EXPECT_FALSE(lift.IsMoving());
    EXPECT_TRUE(lift.GetComponent<ActionList>()->IsCalled());
    // The list is marked as called straight away, but its items are given a few frames to reach
    // the probe.
    Step(3);
    EXPECT_EQ(_probe->calls.size(), 1u);
    EXPECT_NEAR(lift.GetTransform().Position().y, 3.05f, 0.01f);
}

TEST_F(ElevatorWorld, AnUnknownStopWhileMovingStopsTheCarWithAWarning) {
    VerticalElevator& lift = Lift(0.0f);
    Step();
    lift.CallAction(nullptr, "MoveTo", "floor_3");
    // 40 frames of 0.02 s, or 0.8 s: enough to be under way, and well short of the 6 units to
    // floor_3.
    Step(40);
    ASSERT_TRUE(lift.IsMoving());
    Platform::ScopedLogCapture log;
    lift.CallAction(nullptr, "MoveTo", "roof");
    EXPECT_FALSE(lift.IsMoving());
    EXPECT_EQ(lift.MotorSpeed(), 0.0f);
    EXPECT_EQ(log.Count("Station `roof` not exists for `Lift helevator!"), 1);
    // The stop must hold: over the next 30 frames the car may neither sink under its weight nor
    // coast on.
    const float held = lift.GetTransform().Position().y;
    Step(30);
    EXPECT_NEAR(lift.GetTransform().Position().y, held, 0.05f);
}

// 1.5 is farther than 0.2 from both 0 and 3, so there is no current floor and hence no neighbour
// to go to; the empty name ends up in the warning. "MoveTo" still works because it names its
// target outright.
TEST_F(ElevatorWorld, ACarPlacedBetweenFloorsWarnsWithAnEmptyNameOnDefault) {
    VerticalElevator& lift = Lift(1.5f);
    Step();
    EXPECT_EQ(lift.Floor(), "");
    Platform::ScopedLogCapture log;
    lift.CallAction(nullptr, "Default", "");
    EXPECT_EQ(log.Count("Station `` not exists for `Lift helevator!"), 1);
    EXPECT_FALSE(lift.IsMoving());
    lift.CallAction(nullptr, "MoveTo", "floor_1");
    EXPECT_EQ(lift.Floor(), "floor_1");
}

TEST_F(ElevatorWorld, ThreeCallsWhilePausedBecomeOneMoveOnResuming) {
    VerticalElevator& lift = Lift(3.0f);
    Step();
    // Keeps the state service's own messages out of the test output while the state changes.
    Platform::ScopedLogCapture quiet;
    gameState->Set(GameState::Pause);
    // A held call still returns true: it is accepted, though nothing moves yet.
    for (const char* floor : {"floor_1", "floor_3", "floor_1"})
        EXPECT_TRUE(lift.CallAction(nullptr, "MoveTo", floor));
    EXPECT_FALSE(lift.IsMoving());
    EXPECT_EQ(lift.PendingList().size(), 3u);
    // The replay happens inside the state change, so the checks below need no frame in between.
    gameState->Set(GameState::Gameplay);
    EXPECT_TRUE(lift.PendingList().empty());
    EXPECT_TRUE(lift.IsMoving());
    EXPECT_EQ(lift.Floor(), "floor_1");
    EXPECT_NEAR(RideOut(lift), 0.0f, 0.025f);
}

TEST_F(ElevatorWorld, TheLiftCarriesTheHeroUpSlowingAlongItsCurveAndStopsWithinTheTolerance) {
    // The car's underside starts at -0.3, so ground at -0.5 leaves it hanging free.
    HeroTesting::HeroWorld::Ground(-0.5f);
    VerticalElevator& lift = Lift(0.0f);
    TickEngine();
    Vexmire::PlayerNode& hero = MakeHero({0.0f, 0.05f, 0.0f});
    // 0.6 s for the hero, created 0.05 above the car, to settle on it before it moves.
    Step(30);
    lift.CallAction(nullptr, "MoveTo", "floor_2");
    std::vector<float> braking; // the motor speed each frame of the braking zone
    float initial = 0.0f;
    StepUntil(
        [&] {
            // The condition runs as the frames go by, so it doubles as the sampler. The first
            // sample, taken as braking begins, is kept as the initial speed.
            if (lift.IsBreaking()) {
                if (braking.empty())
                    initial = lift.MotorSpeed();
                braking.push_back(lift.MotorSpeed());
            }
            return !lift.IsMoving();
        },
        600);
    EXPECT_FALSE(lift.IsMoving());
    EXPECT_NEAR(lift.GetTransform().Position().y, 3.0f, 0.025f);
    // Without several samples the loop below would compare nothing and pass.
    ASSERT_GT(braking.size(), 3u);
    EXPECT_NEAR(initial, 1.0f, 1e-4f);
    for (size_t i = 1; i < braking.size(); ++i)
        EXPECT_LE(braking[i], braking[i - 1] + 1e-5f) << i;
    EXPECT_LT(braking.back(), 0.5f); // the curve's 0.8 at its end: a fifth of the speed left
    EXPECT_EQ(lift.MotorSpeed(), 0.0f);
    EXPECT_NE(lift.gearTransform.Get()->LocalEulerAngles().z, 0.0f); // the gear turned
    Step(30);
    EXPECT_NEAR(hero.Transform->Position().y, 3.0f, 0.1f); // the hero rode up and stands on it
}

// A body under a descending car: a creature in destroyMask (its own health, or its part's
// owner's) dies; one in reverseMask inside the reverse rectangle sends the car back up.
TEST_F(ElevatorWorld, ADescendingCarCrushesCreaturesAndReversesOnBodiesInItsReverseArea) {
    struct Case {
        const char* name;
        int layer;
        bool asPart;
    };
    for (const Case& c :
         {Case{"creature", kEnemiesLayer, false}, Case{"part", kEnemiesLayer, true}, Case{"hero", HeroTesting::kPlayerLayer, false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        HeroTesting::HeroWorld::Ground(0.0f);
        VerticalElevator& lift = Lift(3.0f);
        SceneObject& owner = SceneObject::Create("Owner");
        auto& health = owner.AddComponent<Health>();
        health.SetValue(50.0f);
        SceneObject& body = SceneObject::Create("Under");
        body.SetActive(false); // the part finds its owner's health when it wakes
        body.SetLayer(c.layer);
        // A body 1 high centred at 0.5 stands on the ground with its top at 1, so the descending
        // car meets it when its own position is about 1.3, well before floor_1.
        body.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        body.AddComponent<Platform::Body2DComponent>().freezeRotation = true;
        body.AddComponent<Platform::BoxCollider2DComponent>().SetSize({0.6f, 1.0f});
        // A part carries no health of its own, so the damage must travel through parent to the
        // owner's Health; otherwise the body holds the Health itself.
        if (c.asPart)
            body.AddComponent<ObjectPart>().parent = &owner;
        else
            body.AddComponent<Health>();
        body.SetActive(true);
        if (!c.asPart)
            body.GetComponent<Health>()->SetValue(50.0f);
        Step(10);
        lift.CallAction(nullptr, "MoveTo", "floor_1");
        // Ends at arrival or at the first sign of a reversal, so the reversal is examined before
        // the car has reached floor_2.
        StepUntil([&] { return !lift.IsMoving() || lift.currentDir == ElevatorDir::Up; }, 300);
        Health* hit = c.asPart ? &health : body.GetComponent<Health>();
        if (c.layer == kEnemiesLayer) {
            EXPECT_EQ(hit->Value(), 0.0f);
        } else {
            EXPECT_EQ(hit->Value(), 50.0f);
            EXPECT_EQ(lift.currentDir, ElevatorDir::Up);
            EXPECT_EQ(lift.Floor(), "floor_2"); // the floor above its target
            EXPECT_EQ(_probe->calls.size(), 0u);
            Step(2);
            EXPECT_EQ(_probe->calls.size(), 2u); // the list ran twice: in "Default" and after it
        }
    }
}

// --- the cart ---

class CartWorld : public ElevatorWorld {
protected:
    // A cart of 1.6 x 0.3 on two wheels of radius 0.2 driven by hinge motors, between stations
    // at -4 and 4, on a floor whose top is at 0.
    HorizontalElevator& Cart(float aX) {
        HeroTesting::HeroWorld::Ground(0.0f);
        SceneObject& cart = SceneObject::Create("Cart");
        cart.SetActive(false);
        cart.SetLayer(HeroTesting::kGroundLayer);
        // The wheel centres sit at 0.2, their radius, so they rest on the floor. The hinge anchors
        // are 0.35 below the cart's centre, and 0.55 - 0.35 = 0.2 makes both ends of the joint
        // meet from the start.
        cart.GetTransform().SetPosition({aX, 0.55f, 0.0f});
        cart.AddComponent<Platform::Body2DComponent>().mass = 2.0f;
        cart.AddComponent<Platform::BoxCollider2DComponent>().SetSize({1.6f, 0.3f});
        cart.AddComponent<HelevatorLimit>().floors = {{"west", -4.0f}, {"east", 4.0f}};
        auto& car = cart.AddComponent<HorizontalElevator>();
        car.motorSpeed = 360.0f;
        car.stopCurve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 0.8f);
        for (float side : {-0.6f, 0.6f}) {
            SceneObject& wheel = SceneObject::Create("Wheel");
            wheel.SetLayer(HeroTesting::kInteractiveLayer);
            wheel.GetTransform().SetPosition({aX + side, 0.2f, 0.0f});
            auto& body = wheel.AddComponent<Platform::Body2DComponent>();
            wheel.AddComponent<Platform::CircleCollider2DComponent>().SetRadius(0.2f);
            auto& hinge = cart.AddComponent<Platform::HingeJoint2DComponent>();
            hinge.connectedBody = &body;
            hinge.anchor = {side, -0.35f};
            car.motors.push_back({&hinge, nullptr});
        }
        // Woken last, when both hinges have their wheels and are entered in motors.
        cart.SetActive(true);
        return car;
    }
};

TEST_F(CartWorld, ACartAwayFromItsStationsStartsAtTheDefaultAndRollsToAStationTheWayItsWheelsTurn) {
    HorizontalElevator& cart = Cart(0.0f);
    Step();
    // Unlike a lift between floors, which reports an empty name, a cart away from its stations
    // keeps a default name, even one its list does not contain.
    EXPECT_EQ(cart.Floor(), "floor_1");
    Platform::ScopedLogCapture log;
    cart.CallAction(nullptr, "Default", ""); // "floor_1" is no station: nothing to go on from
    EXPECT_EQ(log.Count("Station `` not exists for `Cart` elevator!"), 1);
    cart.CallAction(nullptr, "MoveTo", "east");
    EXPECT_EQ(cart.currentDir, HelevatorDir::Right);
    // The sign of the motor speed is the direction: 360 rolls right to "east", and -360 below
    // rolls left to "west".
    EXPECT_EQ(cart.MotorSpeed(), 360.0f);
    Step(30);
    cart.CallAction(nullptr, "MoveTo", "roof");
    EXPECT_EQ(log.Count("Station `roof` not exists for `Cart` elevator!"), 1);
    EXPECT_FALSE(cart.IsMoving());
    cart.CallAction(nullptr, "MoveTo", "west");
    EXPECT_EQ(cart.MotorSpeed(), -360.0f);
    StepUntil([&] { return !cart.IsMoving(); }, 900);
    EXPECT_NEAR(cart.GetTransform().Position().x, -4.0f, 0.05f); // the wheels roll on after the motors stop
}

// A cart replays all its held calls, where a lift makes a single move. "east" sets it off, "roof"
// stops it with a warning, and "west" finds it still at -4, so it ends at rest. The warning is the
// proof that the middle call was run and not dropped.
TEST_F(CartWorld, ThreeCallsWhilePausedBecomeThreeMovesInOrderTheLastWinning) {
    HorizontalElevator& cart = Cart(-4.0f);
    Step();
    EXPECT_EQ(cart.Floor(), "west");
    Platform::ScopedLogCapture quiet;
    gameState->Set(GameState::Pause);
    for (const char* station : {"east", "roof", "west"})
        cart.CallAction(nullptr, "MoveTo", station);
    EXPECT_EQ(cart.PendingList().size(), 3u);
    EXPECT_FALSE(cart.IsMoving());
    gameState->Set(GameState::Gameplay);
    EXPECT_TRUE(cart.PendingList().empty());
    EXPECT_EQ(quiet.Count("Station `roof` not exists for `Cart` elevator!"), 1); // the second one ran
    EXPECT_EQ(cart.Floor(), "west");                                             // and the last won
    EXPECT_FALSE(cart.IsMoving());                                               // already there
}

} // namespace
