/*
 * Checks the movement rules of a creature by calling them directly, with no physics running. A
 * test sets the input component and the touch state, passes in a velocity and a height, and reads
 * the returned motion along with what the input remembers between frames. Because nothing
 * integrates the position, the caller has to supply the height and feed the velocity back itself.
 * Covered are deadly falls, extra gravity, the choice of posture, stuns and the smoothing of
 * speed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/creatures/CreatureInput.h"
#include "game/creatures/CreatureMovementSystem.h"
#include "game/player/body/TouchState.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/FreshStateTest.h"

using namespace Vexmire;
using Kelmont::FSM::StateID;
using Platform::SceneObject;
using Platform::Vec2;

namespace {

constexpr float kGravity = -9.81f;
constexpr float kStep = 1.0f / 60.0f;

class CreatureMovementTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        ::Testing::FreshStateTest::SetUp();
        SceneObject& object = SceneObject::Create("Zombie");
        // Inactive, so the input is plain data here and changes only through the test and the
        // movement calls.
        object.SetActive(false);
        input = &object.AddComponent<CreatureInput>();
        ground = &SceneObject::Create("Ground");
    }
    // The input and touches persist from call to call, while velocity and height are whatever the
    // caller passes.
    CreatureMovementSystem::Motion Step(Vec2 aVelocity, float aY, float aDeltaTime = kStep) {
        return CreatureMovementSystem::Move(*input, touches, aVelocity, aY, 0.0f, aDeltaTime, kGravity);
    }
    // Falls from aHeight to the ground at 3 units a frame; true when the landing was deadly.
    bool FallFrom(float aHeight) {
        touches = TouchState();
        Step({0.0f, 0.0f}, aHeight); // leaves the ground
        float y = aHeight;
        while (y > 0.0f) {
            // Goes down 0.3 a frame and stops exactly at 0: from 4.9 it takes 16 full steps to
            // about 0.1 and one short one. No frame before the ground contact may report a deadly
            // fall.
            y = std::max(0.0f, y - 0.3f);
            EXPECT_FALSE(Step({0.0f, -5.0f}, y).deadlyFall);
        }
        // The height is already 0 here; it is the contact that turns the next frame into a landing
        // and has the fall judged.
        touches.Below.BeginTouching(ground, false, {0.0f, 0.0f});
        return Step({0.0f, 0.0f}, 0.0f).deadlyFall;
    }

    CreatureInput* input = nullptr;
    TouchState touches;
    SceneObject* ground = nullptr;
};

TEST_F(CreatureMovementTest, ALandingFromTheDeathHeightOrMoreIsDeadly) {
    struct Case {
        float height;
        bool deadly;
    };
    input->deathFallHeight = 5.0f;
    // Deadly and harmless heights alternate on one input, so a fall height left over from the
    // previous landing would make the next case fail.
    for (const Case c : {Case{6.0f, true}, Case{4.9f, false}, Case{8.0f, true}, Case{4.5f, false}}) {
        SCOPED_TRACE(c.height);
        // Starts from the same height as the fall, so the first frame sees no change in height.
        input->LastYPosition = c.height;
        EXPECT_EQ(FallFrom(c.height), c.deadly);
        EXPECT_FLOAT_EQ(input->FallHeight, 0.0f) << "back to 0 on the ground";
        EXPECT_FLOAT_EQ(input->LastYPosition, 0.0f);
    }
}

// The extra gravity of a fall: lighter pressed against a wall on both contacts of a side.
TEST_F(CreatureMovementTest, AFallAgainstAWallUsesTheSlopeFactor) {
    struct Case {
        const char* name;
        bool belowLeft, aboveLeft, belowRight, aboveRight;
        float factor;
    };
    input->slopeMultiplier = 1.5f;
    input->fallMultiplier = 2.5f;
    // The lighter factor needs the lower and the upper contact of the same side; one contact alone
    // keeps the full fall factor.
    const std::vector<Case> cases = {
        {"pressed against a wall on its left", true, true, false, false, 1.5f},
        {"pressed against a wall on its right", false, false, true, true, 1.5f},
        {"only BelowLeft touched", true, false, false, false, 2.5f},
        {"nothing touched", false, false, false, false, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touches = TouchState();
        // The cases share one input, so its velocity is cleared to keep them independent.
        input->velocity = {};
        if (c.belowLeft)
            touches.BelowLeft.BeginTouching(ground, false, {});
        if (c.aboveLeft)
            touches.AboveLeft.BeginTouching(ground, false, {});
        if (c.belowRight)
            touches.BelowRight.BeginTouching(ground, false, {});
        if (c.aboveRight)
            touches.AboveRight.BeginTouching(ground, false, {});
        const CreatureMovementSystem::Motion motion = Step({0.0f, -2.0f}, 3.0f, 0.1f);
        // Physics already applies gravity once, so the factor less 1 is added: 1.5 gives -2.4905
        // and 2.5 gives -3.4715.
        EXPECT_NEAR(motion.velocity.y, -2.0f + (c.factor - 1.0f) * 0.1f * kGravity, 0.0001f);
    }
    // Rising without a jump command: the short-hop factor.
    touches = TouchState();
    input->lowJumpMultiplier = 2.0f;
    EXPECT_NEAR(Step({0.0f, 2.0f}, 3.0f, 0.1f).velocity.y, 2.0f + 0.1f * kGravity, 0.0001f);
}

TEST_F(CreatureMovementTest, ThePostureFollowsTheCommandAndTheSpeed) {
    struct Case {
        bool attack, grounded;
        float speed, vertical;
        StateID expected;
    };
    // Attack wins even in the air. On the ground the sign of the speed is ignored: up to 0.2 is
    // idle, 2 still walks and 2.5 runs. In the air a rising creature jumps, and one with no
    // vertical speed already falls.
    const std::vector<Case> cases = {
        {false, true, 0.2f, 0.0f, StateID::Idle},    {false, true, -0.2f, 0.0f, StateID::Idle}, {false, true, 0.21f, 0.0f, StateID::Walk},
        {false, true, 2.0f, 0.0f, StateID::Walk},    {false, true, -2.5f, 0.0f, StateID::Run},  {true, true, 0.0f, 0.0f, StateID::Attack},
        {true, false, 0.0f, -3.0f, StateID::Attack}, {false, false, 0.0f, 1.0f, StateID::Jump}, {false, false, 1.0f, 0.0f, StateID::Fall},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreatureMovementSystem::ChooseState(c.attack, c.grounded, c.speed, c.vertical), c.expected)
            << c.attack << " " << c.grounded << " " << c.speed << " " << c.vertical;
    }
}

TEST_F(CreatureMovementTest, AStunnedCreatureIsLeftToPhysicsUntilTheStunEnds) {
    // The creature pushes left into this wall, so the command would be stopped at once if the stun
    // did not hold the rules back.
    touches.Left.BeginTouching(ground, false, {});
    input->moveHorizontal = -1.0f;
    input->horizontalSpeed = -0.4f;
    input->Stun(0.25f);
    const float fallBefore = input->FallHeight;
    // 16 frames are about 0.267 s, just past the stun. The frame in which it ends is still left to
    // physics.
    for (int frame = 0; frame < 16; ++frame) {
        const CreatureMovementSystem::Motion motion = Step({3.0f, -2.0f}, 4.0f);
        EXPECT_FALSE(motion.moved);
        EXPECT_EQ(motion.velocity, Vec2(3.0f, -2.0f)) << "no gravity factor, no smoothing";
    }
    EXPECT_FALSE(input->isStunned) << "0.25 s have passed";
    EXPECT_EQ(input->moveHorizontal, -1.0f) << "no wall stop while stunned";
    EXPECT_FLOAT_EQ(input->horizontalSpeed, -0.4f);
    EXPECT_FLOAT_EQ(input->FallHeight, fallBefore);
    // Awake again: the wall stops the command and the speed smooths toward it.
    EXPECT_TRUE(Step({3.0f, -2.0f}, 4.0f).moved);
    EXPECT_EQ(input->moveHorizontal, 0.0f);
}

TEST_F(CreatureMovementTest, AGroundedCommandBecomesASmoothedVelocity) {
    touches.Below.BeginTouching(ground, false, {});
    input->moveHorizontal = 1.0f;
    input->moveSpeed = 1.2f;
    Vec2 velocity;
    for (int frame = 0; frame < 60; ++frame)
        velocity = Step(velocity, 0.0f).velocity;
    EXPECT_NEAR(velocity.x, 1.2f, 0.01f);
    EXPECT_NEAR(input->horizontalSpeed, 1.0f, 0.001f);
    // A jump command on the ground lifts at once (the rise already under the short-hop factor).
    input->isJump = true;
    EXPECT_NEAR(Step(velocity, 0.0f).velocity.y, input->jumpForce + (input->lowJumpMultiplier - 1.0f) * kStep * kGravity, 0.0001f);
    // The jump command is used up by the frame that lifts the creature, so it does not lift it
    // again.
    EXPECT_FALSE(input->isJump);
}

} // namespace
