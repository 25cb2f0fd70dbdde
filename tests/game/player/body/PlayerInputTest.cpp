/*
 * Checks three separate duties of the player's input component: the short time for which lost
 * ground still counts, the dead zones of both sticks, and what a reset clears. The ground test
 * runs a full hero in the stepped world, since its answer depends on the sense's contacts and on
 * time. The other two need just the bare component on an object, made after the test harness.
 */
#include <gtest/gtest.h>

#include "game/player/body/PlayerInput.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;

namespace {
using PlayerInputTest = HeroWorld;
}

TEST_F(PlayerInputTest, GroundedStaysTrueForTheGraceAfterTheGroundIsGone) {
    Platform::SceneObject& ledge = Ground();
    PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
    Step(3);
    ASSERT_TRUE(hero.Input->IsGrounded());
    ledge.GetComponent<Platform::BoxCollider2DComponent>()->SetEnabled(false);
    Step(); // the scan no longer sees ground: Below ended
    ASSERT_FALSE(hero.Sense->touchState.Below.IsTouched());
    std::vector<bool> grounded;
    // The question is put twice before the world steps, so a query that used up the grace by
    // itself would show in the second answer. The six passes cover 0 to 0.10 s in steps of 0.02 s.
    for (int i = 0; i < 6; ++i) {
        grounded.push_back(hero.Input->IsGrounded());
        EXPECT_EQ(hero.Input->IsGrounded(), grounded.back()) << "a repeated query in one step answers the same";
        Step();
    }
    // Lost at t: true at t, t + 0.02, t + 0.04 and t + 0.06 (< 0.075), false from t + 0.08 on.
    EXPECT_EQ(grounded, (std::vector<bool>{true, true, true, true, false, false}));
    // Touching ground again counts at once.
    ledge.GetComponent<Platform::BoxCollider2DComponent>()->SetEnabled(true);
    // Puts the feet back at the ledge's top, so that the new contact does not depend on how far
    // the hero moved while the collider was off.
    hero.Transform->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(hero.Input->IsGrounded());
}

TEST(PlayerInputDeadZoneTest, SticksInsideTheDeadZoneAreZeroedTheEdgePasses) {
    Platform::TestHarness harness;
    struct Case {
        float x, y, expectedX, expectedY;
    };
    // The stick is judged by its length, not axis by axis: (0.2, 0.2) is about 0.283 long and is
    // zeroed, while (-0.5, 0.1) is about 0.51 long and keeps even its small 0.1. A length of
    // exactly 0.3 passes and 0.29 does not.
    const Case cases[] = {{0.2f, 0.2f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.3f, 0.0f}, {0.0f, -0.29f, 0.0f, 0.0f}, {-0.5f, 0.1f, -0.5f, 0.1f}};
    Platform::SceneObject& object = Platform::SceneObject::Create("Hero");
    PlayerInput& input = object.AddComponent<PlayerInput>();
    for (const Case& c : cases) {
        input.moveHorizontal = c.x, input.moveVertical = c.y;
        // The aim stick gets the same pair with its axes swapped. The length is equal, so the same
        // rule must hold, and a mix-up between the sticks or the axes would show.
        input.aimHorizontal = c.y, input.aimVertical = c.x;
        input.ApplyDeadZones();
        EXPECT_FLOAT_EQ(input.moveHorizontal, c.expectedX) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(input.moveVertical, c.expectedY) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(input.aimHorizontal, c.expectedY) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(input.aimVertical, c.expectedX) << c.x << ", " << c.y;
    }
}

TEST(PlayerInputResetTest, ResetClearsTheCommandsAndKeepsTuningAndTheKillRequest) {
    Platform::TestHarness harness;
    Platform::SceneObject& object = Platform::SceneObject::Create("Hero");
    PlayerInput& input = object.AddComponent<PlayerInput>();
    input.jumpForce = 9.0f;
    input.isJump = input.isPrimaryAttack = input.isReload = true;
    input.jumpTime = input.moveHorizontal = input.horizontalSpeed = input.AttackDelay = 0.5f;
    input.FallHeight = -3.0f;
    input.velocity = {1.0f, 2.0f, 0.0f};
    input.ImmediatelyKill = true;
    input.Reset();
    EXPECT_FALSE(input.isJump || input.isPrimaryAttack || input.isReload);
    // Before the reset this sum is 4 × 0.5 - 3 = -1.
    EXPECT_EQ(input.jumpTime + input.moveHorizontal + input.horizontalSpeed + input.AttackDelay + input.FallHeight, 0.0f);
    EXPECT_EQ(input.velocity.x + input.velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(input.jumpForce, 9.0f);
    EXPECT_TRUE(input.ImmediatelyKill);
}
