/*
 * Checks the trolley's moving parts against worked numbers: part animations, motor ramps, hits on
 * creatures, wheel dust and the drag of a body. The animation test drives its component by hand
 * through Advance, with no world around it. The other tests share a fixture whose MakeTrolley
 * wires chassis, wheel joint, lever and ramps together before switching the chassis on. Ramp tests
 * then advance the trolley alone in slices of 0.05 s, while the hit and dust tests step the whole
 * world, because they depend on bodies that really move. A test that needs a second trolley calls
 * Restart before building it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/effects/KelEffectSpawner.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "game/level/DragRigidbody2D.h"
#include "game/level/Trolley.h"
#include "game/level/WheelDustController.h"
#include "game/player/combat/Health.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/level/GameplayWorld.h"

namespace {

using Platform::SceneObject;
using Platform::Vec3;
using namespace Vexmire;

constexpr int kEnemiesLayer = 9;

// --- the trolley's animations ---

TEST(TrolleyAnimationTest, StylesAndLoopsMoveTheTargetsAlongTheirCurves) {
    SceneObject& part = SceneObject::Create("Part");
    auto& animation = part.AddComponent<TrolleyAnimation>();
    // Builds one item of 1 s that moves `part` itself, so each case can be read back from the same
    // transform. The kind is EngineIdle, which is what the PlayAnimation calls below must name to
    // start it.
    auto item = [&](TrolleyAnimation::Style aStyle, TrolleyAnimation::Loop aLoop, Vec3 aTo) {
        TrolleyAnimation::AnimationItem entry;
        entry.target = &part.GetTransform();
        entry.kind = TrolleyAnimation::Kind::EngineIdle;
        entry.style = aStyle;
        entry.loop = aLoop;
        // A scale starts from 1 and not 0: a quarter of the way to 2 is then 1.25, the value
        // expected of the last case.
        entry.from = aStyle == TrolleyAnimation::Style::Scale ? Vec3(1, 1, 1) : Vec3();
        entry.to = aTo;
        entry.duration = 1.0f;
        return entry;
    };
    struct Case {
        TrolleyAnimation::Style style;
        TrolleyAnimation::Loop loop;
        float seconds;
        float value; // x of position or scale, z angle of rotation
        bool animating;
        float time;
    };
    using S = TrolleyAnimation::Style;
    using L = TrolleyAnimation::Loop;
    // With steps of 0.25 s and x going from 0 to 2, a loop at 1.25 s has wrapped to time 0.25, so
    // x is 0.5. A pop at 1.25 s has turned round at 1 and come back to 0.75, so x is 1.5. At 3 s
    // it has gone up for four steps and down for eight, which leaves time at -1 while x stays at
    // 0.
    for (const Case& c : {Case{S::Position, L::Once, 1.5f, 2.0f, false, 1.0f}, Case{S::Position, L::Loop, 1.25f, 0.5f, true, 0.25f},
                          Case{S::Position, L::Pop, 1.25f, 1.5f, true, 0.75f}, Case{S::Position, L::Pop, 3.0f, 0.0f, true, -1.0f},
                          Case{S::Rotation, L::Once, 0.5f, 45.0f, true, 0.5f}, Case{S::Scale, L::Once, 0.25f, 1.25f, true, 0.25f}}) {
        SCOPED_TRACE(static_cast<int>(c.style) * 10 + static_cast<int>(c.loop));
        SCOPED_TRACE(c.seconds);
        const Vec3 to = c.style == S::Rotation ? Vec3(0, 0, 90) : c.style == S::Scale ? Vec3(2, 2, 2) : Vec3(2, 0, 0);
        // Replacing the list gives every case a fresh item, so no time or direction is carried
        // over from the case before.
        animation.animations = {item(c.style, c.loop, to)};
        animation.PlayAnimation(TrolleyAnimation::Kind::EngineIdle, true, false);
        animation.PlayAnimation(TrolleyAnimation::Kind::EngineOff, true, false); // another kind: nothing
        // The small margin keeps a step from starting at the end time itself: 1.25 s takes five
        // steps, at 0, 0.25, 0.5, 0.75 and 1.
        for (float t = 0.0f; t < c.seconds - 1e-4f; t += 0.25f)
            animation.Advance(0.25f);
        const TrolleyAnimation::AnimationItem& entry = animation.animations[0];
        EXPECT_EQ(entry._isAnimate, c.animating);
        EXPECT_NEAR(entry._time, c.time, 1e-4f); // going back has no lower bound
        const float value = c.style == S::Rotation ? part.GetTransform().LocalEulerAngles().z
                            : c.style == S::Scale  ? part.GetTransform().LocalScale().x
                                                   : part.GetTransform().LocalPosition().x;
        EXPECT_NEAR(value, c.value, 1e-3f);
    }
    // Stopping with a reset puts the target back at `from`; a random start lies within the duration.
    animation.animations = {item(S::Position, L::Loop, {2, 0, 0})};
    animation.PlayAnimation(TrolleyAnimation::Kind::EngineIdle, false, true);
    EXPECT_GE(animation.animations[0]._time, 0.0f);
    EXPECT_LE(animation.animations[0]._time, 1.0f);
    // The earlier cases left the part at x 0, so it has to move away first. Otherwise the check
    // after the stop would pass even without a reset.
    animation.Advance(0.1f);
    animation.StopAnimation(TrolleyAnimation::Kind::EngineIdle, true);
    EXPECT_FALSE(animation.animations[0]._isAnimate);
    EXPECT_EQ(part.GetTransform().LocalPosition().x, 0.0f);
}

// --- the trolley, in a world with physics ---

class TrolleyWorld : public LevelTest::GameplayWorld {
protected:
    // A chassis on one wheel joint, with a start ramp to aStartTo over 1 s and a stop ramp to 0
    // over 1 s (start first, so the stop ramp sets the speed last), and a lever swinging from 170
    // to -170 on start.
    Trolley& MakeTrolley(float aStartTo = 100.0f, Platform::Curve aCurve = Platform::Curve::Linear(0, 0, 1, 1)) {
        SceneObject& chassis = SceneObject::Create("Trolley");
        // Kept inactive while components are added and fields filled in, so the trolley first
        // switches on with its motors, ramps and lever already set.
        chassis.SetActive(false);
        chassis.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        chassis.AddComponent<Platform::Body2DComponent>().bodyType = Platform::BodyType2D::Kinematic;
        chassis.AddComponent<Platform::BoxCollider2DComponent>().SetSize({1.6f, 0.4f});
        SceneObject& wheel = SceneObject::Create("Wheel");
        wheel.GetTransform().SetPosition({0.5f, 4.7f, 0.0f});
        auto& wheelBody = wheel.AddComponent<Platform::Body2DComponent>();
        // Nothing carries the wheel but the joint, and the chassis is kinematic, so gravity is
        // taken off the wheel to keep it from pulling on the joint.
        wheelBody.gravityScale = 0.0f;
        wheel.AddComponent<Platform::CircleCollider2DComponent>().SetRadius(0.2f);
        auto& joint = chassis.AddComponent<Platform::WheelJoint2DComponent>();
        joint.connectedBody = &wheelBody;
        // The wheel's centre as seen from the chassis: (0.5, 4.7) less (0, 5) is (0.5, -0.3).
        // Moving either object means changing this anchor too.
        joint.anchor = {0.5f, -0.3f};
        SceneObject& lever = SceneObject::Create("Lever");
        auto& trolley = chassis.AddComponent<Trolley>();
        trolley.motors = {&joint};
        trolley.leverPivot = &lever.GetTransform();
        trolley.destroyMask = Platform::LayerMask::Of(kEnemiesLayer);
        Trolley::EngineItem start;
        start.to = aStartTo;
        start.curve = aCurve;
        // Only the kind is set here; the target of 0 and the length of 1 s are the item's
        // defaults.
        Trolley::EngineItem stop;
        stop.kind = Trolley::EngineKind::Stop;
        trolley.engines = {start, stop};
        Trolley::LeverItem swing;
        // From 170 to -170 is 20 degrees by way of 180 but 340 by way of 0, so the halfway angle
        // shows which way the lever went.
        swing.from = 170.0f;
        swing.to = -170.0f;
        trolley.leverAnimations = {swing};
        chassis.SetActive(true);
        return trolley;
    }
    // Advances the trolley without stepping physics. The added 0.5 rounds to the nearest count, so
    // 0.7 s makes 14 steps even if the division gives slightly less than 14.
    static void Run(Trolley& aTrolley, float aSeconds) {
        for (int i = 0; i < static_cast<int>(aSeconds / 0.05f + 0.5f); ++i)
            aTrolley.Advance(0.05f);
    }
};

// One trolley is switched on, off and on again, with the speed read at chosen points of each ramp.
// The readings build on each other, so changing the length of one Run shifts the numbers after it.
TEST_F(TrolleyWorld, RampsRunUnclampedTheLaterItemWinsWhileBothRunAndTheLeverTakesTheShortWay) {
    Trolley& trolley = MakeTrolley();
    ASSERT_EQ(trolley.MotorSpeed(), 0.0f);
    trolley.CallAction(nullptr, "Default", "");
    EXPECT_EQ(trolley.State(), Trolley::VechicleState::EngineOn);
    Run(trolley, 0.5f);
    EXPECT_NEAR(trolley.MotorSpeed(), 50.0f, 1e-3f);
    // The sign is dropped because 180 and -180 are the same angle and either may be read back.
    EXPECT_NEAR(std::fabs(trolley.leverPivot.Get()->LocalEulerAngles().z), 180.0f, 1e-2f); // through 180, not 0
    Run(trolley, 0.7f);
    EXPECT_NEAR(trolley.MotorSpeed(), 100.0f, 1e-3f); // holds its last speed
    trolley.CallAction(nullptr, "Default", "");
    EXPECT_EQ(trolley.State(), Trolley::VechicleState::EngineOff);
    Run(trolley, 0.5f);
    EXPECT_NEAR(trolley.MotorSpeed(), 50.0f, 1e-3f);
    trolley.CallAction(nullptr, "Default", ""); // restart during the stop ramp: both ramps run from 50
    Run(trolley, 0.25f);
    // The stop ramp keeps its elapsed 0.5 s but now starts from 50. At 0.75 s a quarter of that is
    // left, which is 12.5.
    EXPECT_NEAR(trolley.MotorSpeed(), 12.5f, 1e-3f); // the stop ramp, later in the list, sets it last
    Run(trolley, 0.35f);
    // The start ramp covers the 50 between 50 and 100, so after 0.6 s it has added 30 and the
    // speed is 80.
    EXPECT_NEAR(trolley.MotorSpeed(), 80.0f, 1e-3f); // the stop ramp is over: the start ramp's 0.6 s
    // A port name the trolley doesn't know must not toggle it, so the engine stays on.
    trolley.CallAction(nullptr, "Unknown", "");
    EXPECT_EQ(trolley.State(), Trolley::VechicleState::EngineOn);

    Restart();
    Trolley& overshoot = MakeTrolley(100.0f, Platform::Curve::Linear(0, 0, 1, 1.5f));
    overshoot.BasicAction();
    Run(overshoot, 1.0f);
    // The curve ends at 1.5, and the ramp from 0 to 100 follows it past its target to 150 instead
    // of stopping at 100.
    EXPECT_NEAR(overshoot.MotorSpeed(), 150.0f, 1e-2f);
}

TEST_F(TrolleyWorld, CallsHeldOutsideGameplayToggleOncePerCallOnEnteringIt) {
    Trolley& trolley = MakeTrolley();
    Platform::ScopedLogCapture quiet;
    gameState->Set(GameState::Pause);
    // A held call still reports success, although the state doesn't change until gameplay returns.
    EXPECT_TRUE(trolley.CallAction(nullptr, "Default", ""));
    EXPECT_EQ(trolley.State(), Trolley::VechicleState::EngineOff);
    gameState->Set(GameState::Gameplay);
    EXPECT_EQ(trolley.State(), Trolley::VechicleState::EngineOn);
    EXPECT_TRUE(trolley.PendingList().empty());

    trolley.CallAction(nullptr, "Default", ""); // off again
    gameState->Set(GameState::Loading);
    // The engine is off here, so two held calls end at off again. If they were merged into one,
    // the engine would end up on.
    trolley.CallAction(nullptr, "Default", "");
    trolley.CallAction(nullptr, "Default", "");
    EXPECT_EQ(trolley.PendingList().size(), 2u);
    gameState->Set(GameState::Gameplay);
    EXPECT_EQ(trolley.State(), Trolley::VechicleState::EngineOff); // on, then off
    // Stopping halts the start ramp, whereas starting leaves a running stop ramp alone, as the
    // restart in the test above shows. The indexes follow the order in MakeTrolley: start, then
    // stop.
    EXPECT_FALSE(trolley.engines[0]._isActive);                    // the start ramp was halted
    EXPECT_TRUE(trolley.engines[1]._isActive);                     // by the stop ramp
    EXPECT_TRUE(trolley.PendingList().empty());
}

// A kinematic trolley driven into a resting creature at a speed: 0.2 leaves it alive, 0.5 kills it.
TEST_F(TrolleyWorld, AHitFasterThanThreeTenthsKillsACreatureOfItsDestroyMask) {
    struct Case {
        float speed;
        int layer;
        bool dies;
    };
    for (const Case& c :
         {Case{0.2f, kEnemiesLayer, false}, Case{0.5f, kEnemiesLayer, true}, Case{0.5f, HeroTesting::kGroundLayer, false}}) {
        SCOPED_TRACE(c.speed);
        Restart();
        Trolley& trolley = MakeTrolley();
        SceneObject& zombie = SceneObject::Create("Zombie");
        zombie.SetLayer(c.layer);
        // The creature's near side is at 1.3 - 0.3 = 1.0 and the chassis ends at 0.8, which leaves
        // a gap of 0.2 to cross before the hit.
        zombie.GetTransform().SetPosition({1.3f, 5.0f, 0.0f});
        auto& body = zombie.AddComponent<Platform::Body2DComponent>();
        body.gravityScale = 0.0f;
        body.freezeRotation = true;
        zombie.AddComponent<Platform::BoxCollider2DComponent>().SetSize({0.6f, 1.6f});
        auto& health = zombie.AddComponent<Health>();
        health.SetValue(40.0f);
        Step();
        trolley.GetComponent<Platform::Body2DComponent>()->Body().SetVelocity({c.speed, 0.0f});
        // The time is scaled by the speed so the chassis has 1.5 units to travel in every case:
        // 7.5 s at 0.2 and 3 s at 0.5. A slow trolley thus reaches the creature as well, and its
        // survival is not due to a miss.
        Step(static_cast<int>(1.5f / c.speed / HeroTesting::kStep));
        EXPECT_EQ(health.Value() == 0.0f, c.dies) << health.Value();
    }
}

// --- wheel dust ---

TEST_F(TrolleyWorld, AWheelPuffsOncePerRevolutionAsItPassesUpright) {
    SceneObject& car = SceneObject::Create("Car");
    car.SetActive(false);
    auto& effects = car.AddComponent<Kelmont::KelEffectSpawner>();
    std::vector<std::string> puffs;
    // The event is raised even when the spawner has no effect of that name, so puffs can be
    // counted without any effect assets.
    effects.EventEffectPlayed.Add([&](const std::string& aName, const Vec3&) { puffs.push_back(aName); });
    SceneObject& wheel = SceneObject::Create("Wheel");
    auto& body = wheel.AddComponent<Platform::Body2DComponent>();
    body.bodyType = Platform::BodyType2D::Kinematic;
    wheel.AddComponent<Platform::CircleCollider2DComponent>();
    auto& dust = car.AddComponent<WheelDustController>();
    WheelDustController::WheelItem item;
    item.body = &body;
    item.effectName = "fx_wheel_dust";
    // Turning clockwise lowers the angle, so the wheel enters this range at 170 and leaves it at
    // 10, shortly before it is upright. Being in the range arms the puff.
    item.lowerAngle = 10.0f;
    item.upperAngle = 170.0f;
    dust.wheels = {item};
    car.SetActive(true);
    Step();
    body.Body().SetAngularVelocity(-360.0f); // a clockwise turn a second
    Platform::ScopedLogCapture quiet;        // the spawner has no such effect to show
    Step(static_cast<int>(3.5f / HeroTesting::kStep));
    // The wheel has turned 3.5 times and passed upright after turns 1, 2 and 3. Its start at angle
    // 0 gives no puff, as it was not armed yet.
    EXPECT_EQ(puffs, (std::vector<std::string>(3, "fx_wheel_dust")));
    Step(static_cast<int>(0.4f / HeroTesting::kStep)); // half a turn more: armed, not yet upright
    EXPECT_EQ(puffs.size(), 3u);
    // After 3.9 turns the angle is 36 degrees, inside the range from 10 to 170, so the next puff
    // is armed but not yet given.
    EXPECT_TRUE(dust.wheels[0].allowSpawn);
}

// --- the drag of a body ---

TEST_F(TrolleyWorld, TheDragRoutineDampsTheBodyAndLetsItGoOnReleaseOrEndsWithAWarningWithoutAJoint) {
    // One capture serves both failures; the object's name in each message tells them apart.
    Platform::ScopedLogCapture log;
    SceneObject& bare = SceneObject::Create("Bare Hand");
    auto& alone = bare.AddComponent<DragRigidbody2D>();
    alone.StartDrag();
    EXPECT_EQ(log.Count("`Bare Hand` has no spring joint to drag with."), 1);
    EXPECT_FALSE(alone.IsDragging());

    SceneObject& hand = SceneObject::Create("Hand");
    hand.SetActive(false);
    hand.AddComponent<Platform::Body2DComponent>().bodyType = Platform::BodyType2D::Kinematic;
    auto& spring = hand.AddComponent<Platform::SpringJoint2DComponent>();
    auto& drag = hand.AddComponent<DragRigidbody2D>();
    hand.SetActive(true);
    // The spring joint exists but has no connected body, which is a different failure from having
    // no joint and has its own message.
    drag.StartDrag();
    EXPECT_EQ(log.Count("`Hand` has no body on its spring joint to drag."), 1);

    SceneObject& crate = SceneObject::Create("Crate");
    crate.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    auto& crateBody = crate.AddComponent<Platform::Body2DComponent>();
    crate.AddComponent<Platform::BoxCollider2DComponent>();
    // The hand is already switched on, so the crate is attached to the live joint and not through
    // the component's field.
    spring.Joint()->SetConnectedBody(&crateBody.Body());
    // Both drags start at 5, far from the values expected below, so the checks can tell that the
    // routine wrote them.
    crateBody.Body().SetLinearDrag(5.0f).SetAngularDrag(5.0f);
    drag.StartDrag(); // "Fire" is not held: the routine lets the body go at once
    EXPECT_FALSE(drag.IsDragging());
    // Letting go writes fixed values, 0 and 0.05, and does not bring back the 5 the body had
    // before the drag.
    EXPECT_EQ(crateBody.Body().LinearDrag(), 0.0f);
    EXPECT_NEAR(crateBody.Body().AngularDrag(), 0.05f, 1e-6f);
    EXPECT_EQ(spring.TryJoint()->ConnectedBody(), nullptr);
}

} // namespace
