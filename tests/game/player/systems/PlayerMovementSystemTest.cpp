/*
 * Checks the hero's movement system against running physics: jumps, falls, wall contact,
 * platforms, delayed kills, effects and the input lock. Each test builds a small scene, puts a
 * hero in it and writes straight into the hero's input component. Tests that call TickEngine let
 * Step drive the system together with the physics, while the others call ExecuteFixed by hand to
 * see what a single pass does. Tests that loop over cases call Restart in each round and build the
 * scene again. One step, kStep, lasts 0.02 s, so the step counts stand for times.
 */
#include <gtest/gtest.h>

#include "framework/fsm/StateID.h"
#include "game/core/saves/SettingsBox.h"
#include "game/player/systems/PlayerMovementSystem.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;
using HeroTesting::kStep;
using Platform::Vec3;

namespace {

class PlayerMovementSystemTest : public HeroWorld {
protected:
    // Drops the hero from aHeight above the ground with the engine ticking, and counts the
    // physics steps until its sensor first touches ground.
    int StepsToTouchdown(float aHeight) {
        PlayerNode& hero = MakeHero({0.0f, aHeight, 0.0f});
        int steps = 0;
        // The limit of 400 steps, 8 s, ends the loop when no ground is touched; the result is then
        // 400.
        while (!hero.Sense->touchState.Below.IsTouched() && steps < 400)
            Step(), ++steps;
        return steps;
    }
    // The highest vertical velocity the hero reaches within aFrames frames.
    float PeakRise(PlayerNode& aHero, int aFrames) {
        // Starting from 0 makes a hero that only falls give 0, so a jump at about 6 stands out.
        float peak = 0.0f;
        for (int i = 0; i < aFrames; ++i) {
            Step();
            peak = std::max(peak, BodyOf(aHero).Velocity().y);
        }
        return peak;
    }
    // The hero's highest feet over aFrames frames.
    float PeakHeight(PlayerNode& aHero, int aFrames) {
        float peak = aHero.Transform->Position().y;
        for (int i = 0; i < aFrames; ++i) {
            Step();
            peak = std::max(peak, aHero.Transform->Position().y);
        }
        return peak;
    }
    // Writes the press straight into the input component. The request stays alive for jumpTime,
    // 0.1 s or five steps.
    static void RequestJump(PlayerNode& aHero) {
        aHero.Input->isJump = true;
        aHero.Input->jumpTime = 0.1f;
    }
};

} // namespace

TEST_F(PlayerMovementSystemTest, AJumpPressedJustBeforeTouchdownJumpsThereAndTooEarlyNot) {
    Ground();
    TickEngine();
    // A dry run finds the landing step, so the presses below are placed relative to it. Each round
    // must repeat the same drop for the count to hold, and more than 10 steps leave room to go
    // back 6.
    const int touchdown = StepsToTouchdown(3.0f);
    ASSERT_GT(touchdown, 10);
    for (auto [before, jumps] : {std::pair{4, true}, std::pair{6, false}}) { // 0.08 s and 0.12 s before
        Restart();
        Ground();
        TickEngine();
        PlayerNode& hero = MakeHero({0.0f, 3.0f, 0.0f});
        Step(touchdown - before);
        RequestJump(hero);
        // The peak is taken over the steps left to touchdown and four more. Pressed four steps
        // early, the request has used 0.08 of its 0.1 s and still fires on landing; six steps
        // early, 0.12 s have passed and it has run out.
        EXPECT_EQ(PeakRise(hero, before + 4) > 3.0f, jumps) << before * kStep << " s before";
    }
}

TEST_F(PlayerMovementSystemTest, SteppingOffALedgeAJumpWithinTheGraceStillJumps) {
    for (auto [after, jumps] : {std::pair{2, true}, std::pair{5, false}}) {
        Restart();
        Platform::SceneObject& ledge = Ground();
        TickEngine();
        PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
        Step(5);
        // Disabling the collider takes the ground from under a standing hero, so he falls without
        // having jumped.
        ledge.GetComponent<Platform::BoxCollider2DComponent>()->SetEnabled(false);
        Step(1 + after); // the ground ended, then `after` steps of falling
        RequestJump(hero);
        EXPECT_EQ(PeakRise(hero, 3) > 3.0f, jumps) << after * kStep << " s off the ledge";
        // The effect belongs to the jump and not to the press, so a late request leaves the list
        // empty. The second round relies on Restart having dropped the first round's entry.
        EXPECT_EQ(effects.size(), jumps ? 1u : 0u);
        if (jumps) {
            EXPECT_EQ(effects[0].first, "fx_jump");
        }
    }
}

TEST_F(PlayerMovementSystemTest, HoldJumpLowersAReleasedJumpAndOffLeavesItWhole) {
    float heights[2] = {};
    for (bool hold : {false, true}) {
        Restart();
        Ground();
        TickEngine();
        SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey).holdJump = hold;
        PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
        Step(5);
        RequestJump(hero); // the jump action itself is not held
        // 80 steps are 1.6 s, well past the top of the jump, which a take-off at 6 reaches after 6
        // / 9.81 = 0.61 s.
        heights[hold ? 1 : 0] = PeakHeight(hero, 80);
    }
    // The rise is v * v / 2g: 36 / 19.62 = 1.83 with plain gravity and 36 / 39.24 = 0.92 with
    // twice the gravity. The tolerance of 0.15 is far smaller than the gap between them.
    const float g = 9.81f, v = 6.0f;
    EXPECT_NEAR(heights[0], v * v / (2 * g), 0.15f);        // plain gravity on the way up
    EXPECT_NEAR(heights[1], v * v / (2 * g * 2.0f), 0.15f); // lowJumpMultiplier 2 while rising
}

TEST_F(PlayerMovementSystemTest, AgainstAWallInTheAirHalfTheCommandRemainsAndNoneAgainstAStrongOne) {
    Platform::Physics2D::World().SetGravity({0.0f, 0.0f});
    Platform::PhysicsSettings3D::SetGravity({0.0f, 0.0f, 0.0f});
    for (auto [layer, expected] : {std::pair{HeroTesting::kGroundLayer, 0.5f}, std::pair{HeroTesting::kInteractiveLayer, 0.0f}}) {
        Restart();
        Platform::Physics2D::World().SetGravity({0.0f, 0.0f});
        Platform::PhysicsSettings3D::SetGravity({0.0f, 0.0f, 0.0f});
        Block("Wall", 0.32f, 1.0f, 0.0f, 10.0f, layer);
        PlayerNode& hero = MakeHero({0.0f, 3.0f, 0.0f});
        Step(2);
        ASSERT_TRUE(hero.Sense->touchState.Right.IsTouched());
        hero.Input->moveHorizontal = 1.0f;
        // No physics step follows this direct call, so the command read next is what the pass
        // wrote. The system changes moveHorizontal in place, from 1 to 0.5 or 0, so the field is
        // set again before the second call.
        movement->ExecuteFixed();
        EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, expected) << layer;
        hero.Input->moveHorizontal = -1.0f; // away from the wall: untouched
        movement->ExecuteFixed();
        EXPECT_FLOAT_EQ(hero.Input->moveHorizontal, -1.0f);
    }
}

TEST_F(PlayerMovementSystemTest, SlidingDownAlongAWallUsesTheSlopeMultiplier) {
    Block("Wall", 0.32f, 1.0f, -10.0f, 10.0f);
    PlayerNode& hero = MakeHero({0.0f, 3.0f, 0.0f}, [](Platform::SceneObject& aHero) {
        aHero.GetComponent<CharacterSense>()->castAll = true;
        aHero.GetComponent<PlayerInput>()->slopeMultiplier = 1.5f;
    });
    Step(2);
    // Contact at both the lower and the upper right is the precondition of the slope case; without
    // it the next check would measure an ordinary fall.
    ASSERT_TRUE(hero.Sense->touchState.BelowRight.IsTouched() && hero.Sense->touchState.AboveRight.IsTouched());
    hero.Input->velocity = {};
    BodyOf(hero).SetVelocity({0.0f, -1.0f});
    movement->ExecuteFixed();
    // The pass adds only the gravity beyond what the physics step applies: 1.5 - 1 = 0.5 times
    // 0.02 * 9.81, which takes -1 to -1.098.
    EXPECT_NEAR(BodyOf(hero).Velocity().y, -1.0f - 0.5f * kStep * 9.81f, 1e-4f);
    // Away from walls the fall multiplier applies.
    hero.Transform->SetPosition({-5.0f, 3.0f, 0.0f});
    // The steps let the sensor lose the wall. They also change the velocity, so it is put back to
    // -1 before the pass.
    Step(2);
    hero.Input->velocity = {};
    BodyOf(hero).SetVelocity({0.0f, -1.0f});
    movement->ExecuteFixed();
    EXPECT_NEAR(BodyOf(hero).Velocity().y, -1.0f - 1.5f * kStep * 9.81f, 1e-4f);
}

TEST_F(PlayerMovementSystemTest, AFallOfExactlyTheDeathHeightStoresTheDeadlyHitAShorterOneNone) {
    Ground();
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    Step(2);
    auto& receiver = *hero.Transform->GetSceneObject().GetComponent<MeleeAttackReceiver>();
    // A drop is stored as a negative height. The limit is inclusive: -4.99 does no harm and
    // exactly -5 kills. The pass also clears the field, so the deadly value has to be written
    // afresh.
    hero.Input->FallHeight = -4.99f;
    movement->ExecuteFixed();
    EXPECT_FALSE(receiver.HasHit);
    EXPECT_FLOAT_EQ(hero.Input->FallHeight, 0.0f);
    hero.Input->FallHeight = -5.0f;
    movement->ExecuteFixed();
    ASSERT_TRUE(receiver.HasHit);
    EXPECT_FLOAT_EQ(receiver.Impulse.x, 0.0f);
    EXPECT_FLOAT_EQ(receiver.Impulse.y, 10.0f);
    EXPECT_EQ(receiver.Health.Get(), hero.Health);
    EXPECT_EQ(receiver.MeleeEffect, EffectId::ImpactMelee);
    EXPECT_EQ(receiver.MeleeSound, SoundId::ImpactMelee);
    EXPECT_NEAR(receiver.ImpactPoint.x, hero.Transform->Position().x, 1e-5f);
}

TEST_F(PlayerMovementSystemTest, AFallIsMeasuredFromTheLastGroundContact) {
    for (auto [height, kills] : {std::pair{6.5f, true}, std::pair{3.0f, false}}) {
        Restart();
        Ground();
        TickEngine();
        PlayerNode& hero = MakeHero({0.0f, height, 0.0f});
        auto& receiver = *hero.Transform->GetSceneObject().GetComponent<MeleeAttackReceiver>();
        StepUntil([&hero] { return hero.Sense->touchState.Below.IsTouched(); });
        // Two more steps after the contact let the system judge the fall: 6.5 is beyond the deadly
        // 5, and 3 is short of it.
        Step(2);
        EXPECT_EQ(receiver.HasHit, kills) << height;
    }
}

TEST_F(PlayerMovementSystemTest, APlatformCarriesTheHeroAtZeroInput) {
    Platform::SceneObject& lift = Lift(-2.0f, 2.0f);
    auto& body = *lift.GetComponent<Platform::Body2DComponent>();
    TickEngine();
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    Step(5);
    body.Body().SetVelocity({1.0f, 0.0f});
    const float start = hero.Transform->Position().x;
    Step(50);
    EXPECT_NEAR(BodyOf(hero).Velocity().x, 1.0f, 0.02f);
    // The lift starts at x 0, so its position is also the distance it went, about 1 after 50 steps
    // (1 s) at speed 1.
    EXPECT_NEAR(hero.Transform->Position().x - start, lift.GetTransform().Position().x, 0.1f);
}

TEST_F(PlayerMovementSystemTest, AKillRequestWaitsForTheGroundNotAWall) {
    Ground();
    Block("Wall", 0.32f, 1.0f, 0.0f, 10.0f);
    TickEngine();
    PlayerNode& hero = MakeHero({0.0f, 2.0f, 0.0f});
    auto& receiver = *hero.Transform->GetSceneObject().GetComponent<MeleeAttackReceiver>();
    // A drop of 2 is well short of the deadly 5, so a hit can come only from this request.
    hero.Input->ImmediatelyKill = true;
    Step(5);
    ASSERT_TRUE(hero.Sense->touchState.Right.IsTouched());
    EXPECT_FALSE(receiver.HasHit);
    ASSERT_TRUE(StepUntil([&hero] { return hero.Sense->touchState.Below.IsTouched(); }));
    Step();
    EXPECT_TRUE(receiver.HasHit);
    EXPECT_FALSE(hero.Input->ImmediatelyKill);
}

TEST_F(PlayerMovementSystemTest, AFootStepPlaysDustAndAMissingPooledSoundWarns) {
    PlayerNode& hero = MakeHero({0.0f, 3.0f, 0.0f});
    Step();
    hero.Animation->IsEffectFootStep = true;
    movement->ExecuteFixed();
    // The flag is a one-time request: the pass that plays the effect clears it, or the next pass
    // would play it again.
    EXPECT_FALSE(hero.Animation->IsEffectFootStep);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].first, "fx_dust");
    Platform::ScopedLogCapture log;
    PlayerMovementSystem::PlayPooledSound("x", Vec3());
    EXPECT_TRUE(log.Contains("Can't find sound `x` in the pool!"));
    hero.Animation->IsReloadSound = true;
    movement->ExecuteFixed();
    EXPECT_FALSE(hero.Animation->IsReloadSound);
}

TEST_F(PlayerMovementSystemTest, WalkingPicksTheBodyStatesAndTheLockStopsEverything) {
    Ground();
    TickEngine();
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_EQ(hero.State->CurrentStateId(), Kelmont::FSM::StateID::Idle);
    hero.Input->moveSpeed = 1.5f;
    hero.Input->moveHorizontal = 1.0f;
    Step(30);
    EXPECT_NEAR(BodyOf(hero).Velocity().x, 1.5f, 0.05f);
    EXPECT_EQ(hero.State->CurrentStateId(), Kelmont::FSM::StateID::Walk);
    movement->ToggleConsoleHandler(true);
    // Letting go would normally slow the hero. Under the lock horizontalSpeed must keep its value
    // over the ten steps.
    hero.Input->moveHorizontal = 0.0f;
    const float x = hero.Input->horizontalSpeed;
    Step(10);
    EXPECT_FLOAT_EQ(hero.Input->horizontalSpeed, x);
}
