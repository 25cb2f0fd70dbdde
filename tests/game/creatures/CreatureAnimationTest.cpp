#include <gtest/gtest.h>

#include "game/creatures/CreatureAnimation.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/testing/TestHarness.h"
#include "tests/platform/skeleton/TestRig.h"

using Platform::SceneObject;
using Vexmire::CreatureAnimation;

namespace {

TEST(CreatureAnimationTest, StartsFacingItsSideAndTurnsRigEventsIntoFlags) {
    Platform::TestHarness harness;
    SceneObject& zombie = SceneObject::Create("zombie");
    auto& rig = zombie.AddComponent<Platform::SkeletonAnimationComponent>();
    rig.SetSkeletonData(SkeletonTesting::LoadRig());
    auto& body = zombie.AddComponent<CreatureAnimation>();
    body.PlayAnimation(0, "walk", true, false, false); // before start: dropped
    EXPECT_TRUE(body.Tracks().Queue().empty());

    harness.Step(1);
    EXPECT_TRUE(body.IsLeftDir());
    EXPECT_FLOAT_EQ(rig.GetSkeleton().ScaleX, -1.0f);

    body.PlayAnimation(0, "walk", true, false, false);
    ASSERT_NE(rig.State().GetCurrent(0), nullptr);
    EXPECT_EQ(body.Tracks().Get(0)->currentAnimation, "walk");
    harness.Step(45); // past the footstep at 0.5 s
    EXPECT_TRUE(body.IsEffectFootStep);
    EXPECT_FALSE(body.IsBeginAttack);

    body.allowFlipAnimation = false;
    body.SetDirection(1.0f);
    EXPECT_TRUE(body.IsRightDir());
    EXPECT_FLOAT_EQ(rig.GetSkeleton().ScaleX, -1.0f);
}

} // namespace
