/*
 * Checks how a turret picks and eases towards its aim points, and how a creature's limits and
 * input commands behave, in a world stepped by hand. Make builds a turret with its aim transforms
 * and two rows of points and runs one frame; a test then calls the control and reads back its
 * index, duration and target, while the facing is read from CreatureAnimation. Points are placed
 * in world space but targets come back relative to the turret. The limit and input tests have no
 * fixture, so they reset the global state themselves at both ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/creatures/CreatureAimControl.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureInput.h"
#include "game/creatures/CreatureLimit.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using Platform::SceneObject;
using Platform::Vec3;
using Vexmire::CreatureAimControl;
using Vexmire::CreatureAnimation;

namespace {

// A turret at (10, 0) facing left, with rows of look-around points: left ones at x 7.., right ones at x 13...
class CreatureAimControlTest : public ::Testing::FreshStateTest {
protected:
    // Wires the transforms, the curve and both rows before the single frame it steps, so the
    // control's first update finds them in place. Each call overwrites the animation member, which
    // therefore belongs to the newest turret.
    CreatureAimControl& Make(int aLeft, int aRight) {
        SceneObject& turret = SceneObject::Create("turret");
        // With the turret at x 10, a world position and an offset from the turret differ, so
        // mixing them up makes the target checks fail.
        turret.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        animation = &turret.AddComponent<CreatureAnimation>();
        SceneObject& aim = SceneObject::Create("aim", &turret.GetTransform());
        SceneObject& body = SceneObject::Create("body_aim", &turret.GetTransform());
        SceneObject& weapon = SceneObject::Create("weapon_aim", &turret.GetTransform());
        auto& control = turret.AddComponent<CreatureAimControl>();
        control.aimTransform = &aim.GetTransform();
        control.bodyAim = &body.GetTransform();
        control.weaponAim = &weapon.GetTransform();
        // Runs from 0 to 1, so a finished move ends exactly on its target.
        control.aimCurve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        for (int i = 0; i < aLeft; ++i) {
            SceneObject& point = SceneObject::Create("left");
            // The points have no parent, so these are world positions: (7, 1), (6, 2), (5, 3),
            // which lie -3, -4 and -5 from the turret in x.
            point.GetTransform().SetPosition({7.0f - static_cast<float>(i), 1.0f + static_cast<float>(i), 0.0f});
            control.aimPointsLeft.emplace_back(&point.GetTransform());
        }
        for (int i = 0; i < aRight; ++i) {
            SceneObject& point = SceneObject::Create("right");
            point.GetTransform().SetPosition({13.0f + static_cast<float>(i), 1.0f + static_cast<float>(i), 0.0f});
            control.aimPointsRight.emplace_back(&point.GetTransform());
        }
        harness.Step(1);
        return control;
    }

    Platform::TestHarness harness;
    CreatureAnimation* animation = nullptr;
};

// The walk starts at index 0, so the first visit is 1. It turns back at 2 and at 0 without
// visiting an end twice in a row.
TEST_F(CreatureAimControlTest, IdlePointsVisitTheRowOfTheFacingBetweenItsEnds) {
    CreatureAimControl& control = Make(3, 3);
    ASSERT_TRUE(animation->IsLeftDir());
    std::vector<int> visits;
    for (int i = 0; i < 6; ++i) {
        control.SeeOnNextIdlePoint(2.0f);
        visits.push_back(control.CurrentAimPointIndex());
        EXPECT_FLOAT_EQ(control.AimDuration(), 0.5f);
        EXPECT_LT(control.ToAimPosition().x, 0.0f); // the left row, relative to the turret
        EXPECT_TRUE(animation->IsLeftDir());        // no turning
    }
    EXPECT_EQ(visits, (std::vector<int>{1, 2, 1, 0, 1, 2}));
}

TEST_F(CreatureAimControlTest, FlipWhileFacingLeftAimsAtTheRightRowAndTurns) {
    CreatureAimControl& control = Make(2, 2);
    // Moves off index 0 first, because the flip has to keep the index: right point 1 is at offset
    // (4, 2), while point 0 would give (3, 1).
    control.SeeOnNextIdlePoint(0.0f); // index 1
    control.Flip(0.0f);
    EXPECT_FLOAT_EQ(control.AimDuration(), 0.1f);
    EXPECT_FLOAT_EQ(control.ToAimPosition().x, 4.0f); // aimPointsRight[1] at x 14
    EXPECT_FLOAT_EQ(control.ToAimPosition().y, 2.0f);
    EXPECT_TRUE(animation->IsRightDir());
    EXPECT_TRUE(control.IsAiming());
}

TEST_F(CreatureAimControlTest, AnAimMoveEasesThePointAndPlacesBothAimBones) {
    CreatureAimControl& control = Make(2, 2);
    // The world target (12, 2) less the turret's (10, 0) gives the offset (2, 2) that the aim
    // point and both bones reach.
    control.SetAimOn({12.0f, 2.0f, 0.0f}, true); // right of the turret: it turns right
    EXPECT_TRUE(animation->IsRightDir());
    harness.Step(40); // past the 0.5 s move
    EXPECT_FALSE(control.IsAiming());
    const Vec3 aim = control.aimTransform->LocalPosition();
    EXPECT_NEAR(aim.x, 2.0f, 1e-4f);
    EXPECT_NEAR(aim.y, 2.0f, 1e-4f);
    EXPECT_NEAR(control.bodyAim->LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(control.weaponAim->LocalPosition().y, 2.0f, 1e-4f);
    animation->SetDirection(-1.0f); // facing left mirrors the offset
    // No aim move is running any more, yet this frame places the bones again from the new facing.
    harness.Step(1);
    EXPECT_NEAR(control.bodyAim->LocalPosition().x, -2.0f, 1e-4f);
}

TEST_F(CreatureAimControlTest, ShortRowsWarnOnceAndDoNotAim) {
    struct Case {
        int left, right;
    };
    // Covers rows that are too short, unequal and empty. Each pass builds a new turret, because a
    // control warns once and then stays quiet.
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{0, 0}}) {
        Testing::ResetGlobals();
        Platform::TestHarness run;
        CreatureAimControl& control = Make(c.left, c.right);
        // Opened after Make, so it counts what the next three calls log: one warning shared by the
        // idle look and the flip.
        Platform::ScopedLogCapture log;
        control.SeeOnNextIdlePoint(0.0f);
        control.SeeOnNextIdlePoint(0.0f);
        control.Flip(0.0f);
        EXPECT_FALSE(control.IsAiming()) << c.left << "/" << c.right;
        EXPECT_EQ(log.Count("look-around rows"), 1) << c.left << "/" << c.right;
        EXPECT_TRUE(log.Contains("turret"));
        EXPECT_TRUE(animation->IsLeftDir());
    }
}

TEST_F(CreatureAimControlTest, MissingAimTransformsWarnOnce) {
    CreatureAimControl& control = Make(2, 2);
    // Cleared after the first frame has already run, so the control has to notice the gap while
    // updating and still warn once over three frames.
    control.bodyAim = nullptr;
    Platform::ScopedLogCapture log;
    harness.Step(3);
    EXPECT_EQ(log.Count("does not aim"), 1);
}

TEST(CreatureLimitTest, LimitsAreWorldXAroundTheStart) {
    Testing::ResetGlobals();
    {
        // Lives in an inner block so that the harness is gone before the closing reset.
        Platform::TestHarness harness;
        SceneObject& zombie = SceneObject::Create("zombie");
        // Stays inactive until its position and limits are set, so waking sees the final values: 4
        // - 2 = 2 and 4 + 3 = 7.
        zombie.SetActive(false);
        zombie.GetTransform().SetPosition({4.0f, 1.0f, 0.0f});
        auto& limit = zombie.AddComponent<Vexmire::CreatureLimit>();
        limit.lowerLimit = -2.0f;
        limit.upperLimit = 3.0f;
        zombie.SetActive(true);
        EXPECT_FLOAT_EQ(limit.LowerLimit(), 2.0f);
        EXPECT_FLOAT_EQ(limit.UpperLimit(), 7.0f);
    }
    Testing::ResetGlobals();
}

TEST(CreatureInputTest, StunAndReset) {
    Testing::ResetGlobals();
    {
        Platform::TestHarness harness;
        SceneObject& zombie = SceneObject::Create("zombie");
        auto& input = zombie.AddComponent<Vexmire::CreatureInput>();
        EXPECT_FLOAT_EQ(input.deathFallHeight, 5.0f);
        EXPECT_FALSE(input.IsGrounded()); // no sense: never grounded
        input.Stun(0.25f);
        EXPECT_TRUE(input.isStunned);
        EXPECT_FLOAT_EQ(input.stunnedTime, 0.25f);
        input.isJump = true;
        input.moveHorizontal = -1.0f;
        input.velocity = {1.0f, 2.0f, 0.0f};
        input.isAttack = true;
        // Clears the jump, the horizontal command and the velocity, but leaves the attack command
        // and the stun as they were.
        input.Reset();
        EXPECT_FALSE(input.isJump);
        EXPECT_FLOAT_EQ(input.moveHorizontal, 0.0f);
        EXPECT_EQ(input.velocity, Vec3());
        EXPECT_TRUE(input.isAttack); // not a movement command
        EXPECT_TRUE(input.isStunned);
    }
    Testing::ResetGlobals();
}

} // namespace
