/*
 * Checks the hero's aiming pointer, its target sensor, the laser sight and the throw solver in a
 * world of 0.02 s frames. AimingTest wires a hero by hand and drives it by direct calls such as
 * Apply, LostTarget and the sensor's Enter and Exit, stepping the world where a fade or a delay
 * needs time to pass. LaserTest puts boxes around a fixed muzzle, lets frames run, and reads the
 * sight's end, line points and bullet start. The throw solver is called statically and needs no
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/saves/SettingsBoxLoader.h"
#include "game/player/aiming/AimTarget.h"
#include "game/player/aiming/PlayerAimSensor.h"
#include "game/player/aiming/PlayerAiming.h"
#include "game/player/aiming/PlayerLaserAiming.h"
#include "game/player/combat/Health.h"
#include "platform/core/LogSink.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;

namespace {

// The one layer that both the sensor's mask and the laser's mask accept here. It differs from the
// player, ground and interactive layers (8, 10 and 13), so a block left on Block's default layer
// would not stop the sight.
constexpr int kEnemies = 9;

class AimingTest : public HeroWorld {
protected:
    // The aiming of a hero standing at the origin: a pointer child with its sprite, a follow curve
    // of 1 (the pointer jumps to the stick), 2 units at full deflection.
    PlayerAiming& MakeAiming(bool aPointerSetting) {
        // Set before the hero is built, so the value is in place when PlayerAiming wakes. TearDown
        // resets the settings, so the choice does not leak into the next test.
        SettingsBoxLoader::Shared().aimPointer = aPointerSetting;
        TickEngine(); // the tweens run
        Platform::SceneObject& hero = Platform::SceneObject::Create("Aimer");
        // Kept inactive until every field is assigned, so PlayerAiming does not wake with its
        // pointer, sprite or sensor still null.
        hero.SetActive(false);
        Platform::SceneObject& pointer = Platform::SceneObject::Create("Pointer", &hero.GetTransform());
        auto& sprite = pointer.AddComponent<Platform::SpriteRenderer>();
        sensor = &Platform::SceneObject::Create("Sensor", &hero.GetTransform()).AddComponent<PlayerAimSensor>();
        sensor->aimingMask.Add(kEnemies);
        auto& aiming = hero.AddComponent<PlayerAiming>();
        aiming.pointer = &pointer.GetTransform();
        aiming.sprite = &sprite;
        aiming.maxRadius = 2.0f;
        // Both keys are 1 with flat tangents, so the curve stays at 1 from 0 to 10 and the tests
        // can read the pointer right after Apply.
        aiming.curve = Platform::Curve({{0.0f, 1.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 0.0f, 0.0f}});
        aiming.aimSensor = sensor;
        hero.SetActive(true);
        Step(1);
        return aiming;
    }
    AimTarget& MakeTarget(const std::string& aName, float aX) {
        Platform::SceneObject& object = Platform::SceneObject::Create(aName);
        object.SetLayer(kEnemies);
        object.GetTransform().SetPosition({aX, 0.0f, 0.0f});
        auto& target = object.AddComponent<AimTarget>();
        target.health = &object.AddComponent<Health>();
        return target;
    }
    float PointerAlpha(PlayerAiming& aAiming) { return aAiming.sprite->color.a; }

    PlayerAimSensor* sensor = nullptr;
};

} // namespace

TEST_F(AimingTest, AStickWithinTheThresholdHidesThePointerAndBeyondItShowsIt) {
    PlayerAiming& aiming = MakeAiming(true);
    struct Case {
        Platform::Vec2 stick;
        bool visible;
    };
    // The deflections 0.03 and about 0.022 (from 0.02 and 0.01) lie on either side of the
    // threshold. Shown and hidden alternate, so each fade starts from the opposite end and has to
    // run in full.
    for (const Case& c : {Case{{0.03f, 0.0f}, true}, Case{{0.02f, 0.01f}, false}, Case{{0.0f, -0.5f}, true}, Case{{0.0f, 0.0f}, false}}) {
        aiming.Apply(c.stick);
        EXPECT_EQ(aiming.IsVisible(), c.visible) << c.stick.x << ", " << c.stick.y;
        // 40 frames are 0.8 s, longer than either fade, so the alpha has settled.
        Step(40);
        EXPECT_NEAR(PointerAlpha(aiming), c.visible ? 1.0f : 0.0f, 0.01f) << "faded in 0.1 s or out in 0.25 s";
    }
    aiming.Apply({0.5f, 0.0f});
    EXPECT_NEAR(aiming.Axis().x, 1.0f, 0.001f) << "half deflection of 2 units";
    EXPECT_NEAR(aiming.Pointer().x, 1.0f, 0.001f);
}

TEST_F(AimingTest, WithoutTheAimPointerSettingThePointerNeverShowsYetAimingWorks) {
    PlayerAiming& aiming = MakeAiming(false);
    aiming.Apply({0.5f, 0.5f});
    // 0.4 s would complete a fade-in of 0.1 s, so an alpha of 0 means that none was started.
    // IsVisible follows the stick, not the sprite.
    Step(20);
    EXPECT_TRUE(aiming.IsVisible());
    EXPECT_FLOAT_EQ(PointerAlpha(aiming), 0.0f);
    EXPECT_NEAR(aiming.Pointer().x, 1.0f, 0.001f);
    EXPECT_NEAR(aiming.Pointer().y, 1.0f, 0.001f);
    aiming.Apply({});
    EXPECT_FALSE(aiming.IsVisible());
}

TEST_F(AimingTest, ALostTargetStartsASecondBeforeTheHeroMayTurn) {
    PlayerAiming& aiming = MakeAiming(true);
    AimTarget& target = MakeTarget("Dummy", 3.0f);
    aiming.HookTarget(&target);
    EXPECT_TRUE(aiming.HasTarget());
    EXPECT_TRUE(aiming.IsHookTarget());
    aiming.LostTarget();
    EXPECT_FALSE(aiming.HasTarget());
    EXPECT_FALSE(aiming.IsHookTarget());
    // 49 frames of 0.02 s end just short of the second and two more pass it. The flag turns true
    // once the wait is over, and the frame at exactly 1 s is left unchecked because rounding could
    // decide it.
    Step(49);
    EXPECT_FALSE(aiming.IsLostTargetDelay()) << "0.98 s";
    Step(2);
    EXPECT_TRUE(aiming.IsLostTargetDelay()) << "1.02 s";
}

TEST_F(AimingTest, ATargetLeavingTheSensorClearsOnlyWhenItIsTheHeldOne) {
    PlayerAiming& aiming = MakeAiming(true);
    AimTarget& held = MakeTarget("Held", 2.0f);
    AimTarget& other = MakeTarget("Other", 3.0f);
    // Stays on the layer it was created with, which the sensor's mask lacks, so its AimTarget
    // alone must not get it listed.
    Platform::SceneObject& unmasked = Platform::SceneObject::Create("Unmasked");
    unmasked.AddComponent<AimTarget>();
    // The sensor is called directly, without colliders or physics steps, so the order of entry is
    // known and the list can be compared as held, then other.
    sensor->Enter(held.GetSceneObject());
    sensor->Enter(other.GetSceneObject());
    sensor->Enter(unmasked);
    EXPECT_EQ(sensor->LiveTargets(), (std::vector<AimTarget*>{&held, &other})) << "only targets on masked layers";
    aiming.SetTarget(&held);
    // The other target leaves first, while the held one is still set; a sensor that cleared the
    // aim on every exit would fail here.
    sensor->Exit(other.GetSceneObject());
    EXPECT_EQ(aiming.Target(), &held);
    sensor->Exit(held.GetSceneObject());
    EXPECT_FALSE(aiming.HasTarget());
    EXPECT_TRUE(sensor->LiveTargets().empty());
}

TEST_F(AimingTest, ATargetWithoutHealthSaysSoWhenItWakes) {
    // Must exist before the component is added: no frame is stepped, so the message has to come
    // from within AddComponent.
    Platform::ScopedLogCapture log;
    Platform::SceneObject::Create("Barrel").AddComponent<AimTarget>();
    EXPECT_TRUE(log.Contains("Health not assigned for Barrel."));
}

namespace {

// A sight with its muzzle at the origin pointing right (no rig), lines of 4 and 8 points, against
// what stands on the enemies' layer.
class LaserTest : public HeroWorld {
protected:
    // The base SetUp runs first because it creates the world these objects live in. The sight is
    // wired while inactive, then activated, and only then enabled.
    void SetUp() override {
        HeroWorld::SetUp();
        Platform::SceneObject& owner = Platform::SceneObject::Create("Sight");
        owner.SetActive(false);
        linear = &Platform::SceneObject::Create("Linear", &owner.GetTransform()).AddComponent<Platform::LineRenderer>();
        curve = &Platform::SceneObject::Create("Curve", &owner.GetTransform()).AddComponent<Platform::LineRenderer>();
        // The arc is drawn with as many points as the renderer already holds, here 8. The straight
        // line is given no points, and the laser lays out its four itself.
        curve->positions.assign(8, Platform::Vec3{});
        Platform::SceneObject& dot = Platform::SceneObject::Create("Dot", &owner.GetTransform());
        dot.AddComponent<Platform::SpriteRenderer>();
        laser = &owner.AddComponent<PlayerLaserAiming>();
        laser->linearLineRenderer = linear;
        laser->curveLineRenderer = curve;
        laser->laserPointer = &dot.GetTransform();
        laser->collisionMask.Add(kEnemies);
        laser->offset = 0.5f;
        owner.SetActive(true);
        laser->Enable(true);
    }
    // Uses the enemies' layer because the laser's collision mask holds nothing else. Only the
    // trigger flag decides whether the beam ends at the box.
    static Platform::SceneObject& Box(const std::string& aName, float aLeft, float aRight, float aBottom, float aTop, bool aTrigger) {
        Platform::SceneObject& box = Block(aName, aLeft, aRight, aBottom, aTop, kEnemies);
        box.GetComponent<Platform::BoxCollider2DComponent>()->SetTrigger(aTrigger);
        return box;
    }
    Platform::LineRenderer* linear = nullptr;
    Platform::LineRenderer* curve = nullptr;
    PlayerLaserAiming* laser = nullptr;
};

} // namespace

TEST_F(LaserTest, TheStraightLaserPassesATriggerAndEndsAtTheNextSolidHit) {
    // The trigger is nearer than the wall, so taking the first hit would end the beam at 2 instead
    // of 4. With an offset of 0.5 the inner points are 0 + 0.5 = 0.5 and 4 - 0.5 = 3.5.
    Box("Trigger", 2.0f, 2.5f, -1.0f, 1.0f, true);
    Box("Wall", 4.0f, 5.0f, -1.0f, 1.0f, false);
    Step(2);
    EXPECT_NEAR(laser->To().x, 4.0f, 0.02f);
    EXPECT_TRUE(laser->IsDotShown());
    ASSERT_EQ(linear->PositionCount(), 4);
    EXPECT_NEAR(linear->positions[1].x, 0.5f, 0.001f) << "the gap after the muzzle";
    EXPECT_NEAR(linear->positions[2].x, 3.5f, 0.02f) << "the gap before the end";
    EXPECT_NEAR(laser->BulletPosition().x, 0.0f, 0.001f) << "bullets start at the muzzle";
}

TEST_F(LaserTest, OnlyTriggersAheadKeepTheLastEndAndNothingAheadReachesItsLength) {
    // An empty world comes first, so the end kept later is the full length of 100.
    Step(1);
    EXPECT_NEAR(laser->To().x, 100.0f, 0.01f);
    EXPECT_FALSE(laser->IsDotShown());
    Box("Trigger", 2.0f, 2.5f, -1.0f, 1.0f, true);
    Step(2);
    EXPECT_NEAR(laser->To().x, 100.0f, 0.01f) << "a trigger alone changes nothing";
}

TEST_F(LaserTest, AMuzzleThroughAWallSpawnsBulletsAtTheWallsSurface) {
    // The muzzle at 0 is inside this box, which spans -0.3 to 0.1. The end must be the surface
    // behind the muzzle, or bullets would start inside the wall or beyond it.
    Box("Wall", -0.3f, 0.1f, -1.0f, 1.0f, false);
    Step(2);
    EXPECT_NEAR(laser->To().x, -0.3f, 0.02f);
    EXPECT_NEAR(laser->BulletPosition().x, -0.3f, 0.02f);
    for (const Platform::Vec3& point : linear->positions)
        EXPECT_NEAR(point.x, -0.3f, 0.02f) << "the laser collapses to that point";
}

TEST_F(LaserTest, HidingAndTheKindSwitchWhichLineShows) {
    Step(1);
    EXPECT_TRUE(linear->IsEnabled());
    EXPECT_FALSE(curve->IsEnabled());
    // No frame is stepped from here on, so each call has to switch the renderers itself.
    laser->SetLaserAimingKind(LaserAimingKind::Curve);
    EXPECT_FALSE(linear->IsEnabled());
    EXPECT_TRUE(curve->IsEnabled());
    laser->Show(false);
    EXPECT_FALSE(curve->IsEnabled());
    laser->Enable(false);
    laser->Show(true);
    EXPECT_FALSE(curve->IsEnabled()) << "a disabled sight never shows";
}

// The throw speed for gravity -10: a point 5 ahead at 45 degrees needs sqrt(50); a point the
// angle cannot reach, a point on the launch line (infinite speed) and a vertical throw have none.
TEST(ThrowSolve, ReachablePointsHaveAFiniteSpeedAndTheOthersNone) {
    struct Case {
        float distance, rise, angle;
        bool reachable;
    };
    // Ballistics give speed² = 10 * d² / (2 * cos²(angle) * (d * tan(angle) - rise)). The first
    // case is 250 / 5 = 50. In the second the bracket is 2.89 - 4, which is negative; in the third
    // it is 5 - 5 = 0.
    for (const Case& c : {Case{5.0f, 0.0f, 45.0f, true}, Case{5.0f, 4.0f, 30.0f, false}, Case{5.0f, 5.0f, 45.0f, false},
                          Case{0.0f, 3.0f, 90.0f, false}, Case{0.0f, 0.0f, 90.0f, false}}) {
        const std::optional<float> speed = PlayerLaserAiming::ThrowSpeed(c.distance, c.rise, -10.0f, c.angle);
        EXPECT_EQ(speed.has_value(), c.reachable) << c.distance << " " << c.rise << " " << c.angle;
        if (speed)
            EXPECT_TRUE(std::isfinite(*speed));
    }
    EXPECT_NEAR(*PlayerLaserAiming::ThrowSpeed(5.0f, 0.0f, -10.0f, 45.0f), std::sqrt(50.0f), 0.001f);
    EXPECT_NEAR(PlayerLaserAiming::NextThrowAngle({0, 0, 0}, {5, 0, 0}), 11.31f, 0.01f) << "the line's elevation + atan(0.2)";
    // A target on the left gives the same 11.31 degrees as one on the right: the angle is measured
    // up from the horizontal on the side of the throw.
    EXPECT_NEAR(PlayerLaserAiming::NextThrowAngle({0, 0, 0}, {-5, 0, 0}), 90.0f - 78.69f, 0.02f);
}

TEST_F(LaserTest, AnUnreachableThrowKeepsThePreviousForceAndArc) {
    laser->SetLaserAimingKind(LaserAimingKind::Curve);
    Box("Wall", 4.0f, 5.0f, -1.0f, 1.0f, false);
    Step(2);
    // Force and arc are copied, because the sight writes to the same members again below.
    const Platform::Vec2 force = laser->ThrowForce;
    const std::vector<Platform::Vec3> arc = curve->positions;
    EXPECT_GT(force.x, 1.0f);
    EXPECT_NEAR(arc.front().x, 0.0f, 0.001f);
    EXPECT_GT(arc.back().x, 3.0f) << "one step before the aim point";
    // An angle far below the aim line cannot reach it: nothing of the throw changes that frame.
    laser->ThrowAngle = -80.0f;
    // Called directly so that exactly one update sees the angle of -80. At 4 units ahead that
    // launch line is about 22.7 below the muzzle, so no speed reaches the aim point.
    laser->UpdateSight();
    EXPECT_EQ(laser->ThrowForce.x, force.x);
    EXPECT_EQ(laser->ThrowForce.y, force.y);
    for (size_t i = 0; i < arc.size(); ++i)
        EXPECT_EQ(curve->positions[i].y, arc[i].y);
    // The aim point is 4 units away here and 5 in the solver's test, yet the angle is the same:
    // the added atan(0.2) does not depend on distance.
    EXPECT_NEAR(laser->ThrowAngle, 11.31f, 0.05f) << "the next frame's angle is chosen again";
}
