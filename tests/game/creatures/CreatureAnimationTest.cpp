/*
 * Checks how a creature's animation component drives its skeleton: facing, event flags, world
 * positions of points and bones, scale and the tilt of the body. Make puts the rig on a child
 * raised by 0.2, and a test normally steps one frame so that the component starts before it is
 * asked for anything. Expected positions come either from the rig itself or from the bone offsets
 * in the creature rig's text. Setup that is missing gives a fallback value and a single warning,
 * which several tests count through a log capture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/creatures/CreatureAnimation.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/testing/TestHarness.h"
#include "tests/game/creatures/CreatureRig.h"
#include "tests/platform/skeleton/TestRig.h"
#include "tests/support/FreshStateTest.h"

using Platform::SceneObject;
using Platform::Vec2;
using Platform::Vec3;
using Vexmire::CreatureAnimation;

namespace {

// Holds the harness and the rig of the creature built last. The rig pointer is null until Make
// runs, and the scene object owns the component.
class CreatureAnimationTest : public ::Testing::FreshStateTest {
protected:
    // A creature at (3, 0) whose rig sits on a child 0.2 above it (the container offset).
    CreatureAnimation& Make(bool aWithContainer = true) {
        SceneObject& zombie = SceneObject::Create("zombie");
        zombie.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
        SceneObject& body = SceneObject::Create("Body", &zombie.GetTransform());
        body.GetTransform().SetLocalPosition({0.0f, 0.2f, 0.0f});
        rig = &body.AddComponent<Platform::SkeletonAnimationComponent>();
        rig->SetSkeletonData(CreatureTesting::LoadRig());
        // Set on the rig directly, since PlayAnimation on the creature drops requests made before
        // the component has started.
        rig->State().SetAnimation(0, "idle", true);
        auto& animation = zombie.AddComponent<CreatureAnimation>();
        animation.skeletonAnimation = rig;
        // Without this the offset has to be worked out from the rig's own place, which is the same
        // child and so the same 0.2.
        if (aWithContainer) {
            animation.containerTransform = &body.GetTransform();
        }
        return animation;
    }

    Platform::TestHarness harness;
    Platform::SkeletonAnimationComponent* rig = nullptr;
};

// Uses the general skeleton rig, which has the walk animation and its footstep event; the creature
// rig has neither. The creature faces left by default, which shows as a skeleton scale of -1 in x
// once it has started.
TEST_F(CreatureAnimationTest, StartsFacingItsSideAndTurnsRigEventsIntoFlags) {
    SceneObject& zombie = SceneObject::Create("zombie");
    auto& skeleton = zombie.AddComponent<Platform::SkeletonAnimationComponent>();
    skeleton.SetSkeletonData(SkeletonTesting::LoadRig());
    auto& body = zombie.AddComponent<CreatureAnimation>();
    body.PlayAnimation(0, "walk", true, false, false); // before start: dropped
    EXPECT_TRUE(body.Tracks().Queue().empty());

    harness.Step(1);
    EXPECT_TRUE(body.IsLeftDir());
    EXPECT_FLOAT_EQ(skeleton.GetSkeleton().ScaleX, -1.0f);

    body.PlayAnimation(0, "walk", true, false, false);
    ASSERT_NE(skeleton.State().GetCurrent(0), nullptr);
    EXPECT_EQ(body.Tracks().Get(0)->currentAnimation, "walk");
    // At 60 frames a second this is 0.75 s. The flag is still up well after the event, so it stays
    // raised until something clears it.
    harness.Step(45); // past the footstep at 0.5 s
    EXPECT_TRUE(body.IsEffectFootStep);
    EXPECT_FALSE(body.IsBeginAttack);

    // With flipping off, the direction still changes but the skeleton keeps its old mirroring.
    body.allowFlipAnimation = false;
    body.SetDirection(1.0f);
    EXPECT_TRUE(body.IsRightDir());
    EXPECT_FLOAT_EQ(skeleton.GetSkeleton().ScaleX, -1.0f);
}

TEST_F(CreatureAnimationTest, AttackEventsSetTheirFlags) {
    CreatureAnimation& animation = Make();
    harness.Step(1);
    // Plays on track 1 while idle goes on in track 0. The events come at 0.1, 0.15 and 0.3 s, so
    // the 30 frames below, half a second, pass them all.
    animation.PlayAnimation(1, "attack", false, true, false);
    harness.Step(30);
    EXPECT_TRUE(animation.IsBeginAttack);
    EXPECT_TRUE(animation.IsEffectCollet);
    EXPECT_TRUE(animation.IsEndAttack);
    EXPECT_FALSE(animation.IsEffectFootStep);
}

TEST_F(CreatureAnimationTest, PointsAndBonesAreInWorldSpaceWithTheContainerOffset) {
    CreatureAnimation& animation = Make();
    // Set before the first frame so that the rig is not mirrored; facing left, the barrel would
    // lie at x 2.5 instead of 3.5.
    animation.toLeft = false;
    harness.Step(1);
    const Vec3 offset = animation.ContainerOffset();
    EXPECT_FLOAT_EQ(offset.y, 0.2f);

    // The rig child sits at the container offset, so the rig's own world point already holds it once.
    const Vec2 muzzle = rig->PointWorldPosition("Hot_Point_Slot");
    EXPECT_NEAR(animation.HotPointPosition().x, muzzle.x, 1e-4f);
    EXPECT_NEAR(animation.HotPointPosition().y, muzzle.y, 1e-4f);
    const Vec2 collet = rig->PointWorldPosition("Collet_Point_Slot");
    EXPECT_NEAR(animation.ColletPosition().y, collet.y, 1e-4f);
    // The raw position leaves the container offset out, so it is 0.2 lower than the rig's own
    // point.
    EXPECT_NEAR(animation.ColletPositionRaw().y, collet.y - 0.2f, 1e-4f);

    const Vec3 cached = animation.GetPointPosition("Hot_Point_Slot");
    EXPECT_NEAR(cached.x, muzzle.x, 1e-4f);
    EXPECT_NEAR(cached.y, muzzle.y, 1e-4f);

    // The barrel bone is at (0.5, 1.25) in skeleton space.
    const Vec3 barrel = animation.GetBonePosition("barrel");
    EXPECT_NEAR(barrel.x, 3.5f, 1e-3f); // the idle sways the body a little
    // Height is 1 for the body bone, 0.25 for the barrel and 0.2 for the container. One frame of
    // idle turns the body by about 0.03 degrees, which shifts the barrel by less than the
    // tolerance.
    EXPECT_NEAR(barrel.y, 1.45f, 1e-3f);
    // An unknown bone gives the zero vector, unlike a missing point slot, which falls back to the
    // object's position.
    EXPECT_EQ(animation.GetBonePosition("tail"), Vec3());
}

TEST_F(CreatureAnimationTest, AMissingPointSlotWarnsOnceAndGivesTheObjectPositionPlusTheOffset) {
    CreatureAnimation& animation = Make();
    harness.Step(1);
    Platform::ScopedLogCapture log;
    for (int i = 0; i < 3; ++i) {
        // The creature rig has no magazine slot, so the result is the object at (3, 0) plus the
        // offset (0, 0.2). The warning is kept per slot name: three rounds over two names log two
        // lines.
        const Vec2 magazine = animation.MagazinePosition();
        EXPECT_FLOAT_EQ(magazine.x, 3.0f);
        EXPECT_FLOAT_EQ(magazine.y, 0.2f);
        const Vec3 missing = animation.GetPointPosition("Nothing_Slot");
        EXPECT_FLOAT_EQ(missing.x, 3.0f);
        EXPECT_FLOAT_EQ(missing.y, 0.2f);
    }
    EXPECT_EQ(log.Count("Magazine_Point_Slot"), 1);
    EXPECT_EQ(log.Count("Nothing_Slot"), 1);
    EXPECT_TRUE(log.Contains("zombie"));
}

TEST_F(CreatureAnimationTest, TheContainerOffsetFallsBackToTheRigsOwnPlace) {
    CreatureAnimation& animation = Make(false);
    harness.Step(1);
    EXPECT_FLOAT_EQ(animation.ContainerOffset().y, 0.2f);
}

TEST_F(CreatureAnimationTest, HotPointAngleRunsFromTheBackBoneToTheFrontOne) {
    CreatureAnimation& animation = Make();
    SceneObject& back = SceneObject::Create("back");
    SceneObject& front = SceneObject::Create("front");
    back.GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    front.GetTransform().SetPosition({2.0f, 2.0f, 0.0f});
    harness.Step(1);
    Platform::ScopedLogCapture log;
    EXPECT_FLOAT_EQ(animation.HotPointAngle(), 0.0f); // no bones yet
    EXPECT_FLOAT_EQ(animation.HotPointAngle(), 0.0f);
    EXPECT_EQ(log.Count("dirBackBone"), 1);
    animation.dirBackBone = &back.GetTransform();
    animation.dirFrontBone = &front.GetTransform();
    // From (1, 1) to (2, 2) both differences are 1, so the angle is a quarter of pi, in radians.
    EXPECT_NEAR(animation.HotPointAngle(), std::numbers::pi_v<float> / 4.0f, 1e-5f);
}

TEST_F(CreatureAnimationTest, PlayRandomFrameRestartsTrackZeroLoopedWithinTheAnimation) {
    CreatureAnimation& animation = Make();
    harness.Step(1);
    // Kept to show that track 0 gets a new entry rather than having the old one moved in time.
    const auto before = rig->State().GetCurrent(0);
    for (int i = 0; i < 5; ++i) {
        animation.PlayRandomFrame();
        const auto entry = rig->State().GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry, before);
        EXPECT_EQ(entry->AnimationName(), "idle");
        EXPECT_TRUE(entry->Loop);
        // The start time is random, so the test checks its range over several tries instead of a
        // value.
        EXPECT_GE(entry->TrackTime(), 0.0f);
        EXPECT_LE(entry->TrackTime(), entry->Duration());
    }
}

TEST_F(CreatureAnimationTest, ScaleYWorksOnTheContainersLocalScale) {
    CreatureAnimation& animation = Make();
    harness.Step(1);
    Platform::ScopedLogCapture log;
    // Make fills containerTransform, which is a different field from animationContainer; the scale
    // depends on the latter and reads as 1 while it is null.
    animation.SetScaleY(0.5f); // no container: warned, nothing changes
    EXPECT_FLOAT_EQ(animation.ScaleY(), 1.0f);
    EXPECT_EQ(log.Count("animationContainer"), 1);
    animation.animationContainer = &rig->GetTransform();
    animation.SetScaleY(0.5f);
    EXPECT_FLOAT_EQ(animation.ScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(rig->GetTransform().LocalScale().x, 1.0f);
}

// The tilt on the body: the target moves beside the root and the root turns towards it.
struct TiltCase {
    const char* name;
    Vec2 velocity;
    Vec2 minVelocity;
    Vec2 maxVelocity;
    // At full speed the curve gives 1, which becomes 0.3 and then, times 0.75, 0.225. The vertical
    // part adds nothing because the vertical speed is 0.
    float expectedTargetX;
};

TEST_F(CreatureAnimationTest, TiltMovesTheTargetAndTurnsTheRoot) {
    for (const TiltCase& c : {TiltCase{"right at full speed", {2.0f, 0.0f}, {-2.0f, -4.0f}, {2.0f, 4.0f}, 0.225f},
                              TiltCase{"zero reference speeds", {-3.0f, -5.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f}}) {
        Testing::ResetGlobals();
        Platform::TestHarness run;
        SceneObject& zombie = SceneObject::Create("zombie");
        auto& body = zombie.AddComponent<Platform::Body2DComponent>();
        // Without gravity the velocity set below keeps its vertical part through the 60 frames, so
        // the tilt settles on one value.
        body.Body().SetGravityScale(0.0f);
        SceneObject& root = SceneObject::Create("root", &zombie.GetTransform());
        SceneObject& target = SceneObject::Create("target", &zombie.GetTransform());
        auto& animation = zombie.AddComponent<CreatureAnimation>();
        animation.toLeft = false;
        animation.rotationRoot = &root;
        animation.rotationTarget = &target;
        animation.animTilt = Platform::Curve::Linear(-1.0f, -1.0f, 1.0f, 1.0f);
        animation.animTiltVertical = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        animation.minVelocity = c.minVelocity;
        animation.maxVelocity = c.maxVelocity;
        run.Step(1);
        body.Body().SetVelocity(c.velocity);
        // After 60 such steps about 0.75 to the power of 60 of the gap is left, far below the 0.05
        // degree tolerance.
        run.Step(60); // the root angle eases in by a quarter a frame
        const Vec3 place = target.GetTransform().LocalPosition();
        EXPECT_NEAR(place.x, c.expectedTargetX, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(place.y, 0.5f) << c.name;
        // The root points its up axis at the target, hence the 90 degrees taken off: a target at
        // (0.225, 0.5) gives about -24.2, and one straight above gives 0.
        const float expectedDegrees = std::atan2(0.5f, c.expectedTargetX) * 180.0f / std::numbers::pi_v<float> - 90.0f;
        const float z = root.GetTransform().EulerAngles().z;
        // Euler angles may come back as 0 to 360, so about 335.8 has to be read as -24.2 before
        // comparing.
        const float wrapped = z > 180.0f ? z - 360.0f : z;
        EXPECT_FALSE(std::isnan(wrapped)) << c.name;
        EXPECT_NEAR(wrapped, expectedDegrees, 0.05f) << c.name;
    }
}

TEST_F(CreatureAnimationTest, MissingTiltSetupWarnsOnceAndSkipsTheTilt) {
    CreatureAnimation& animation = Make();
    // Opened before the first frame, so a warning given at start is counted as well. The creature
    // still counts as initialised without its tilt objects.
    Platform::ScopedLogCapture log;
    harness.Step(5);
    EXPECT_EQ(log.Count("does not tilt"), 1);
    EXPECT_TRUE(animation.IsInit());
}

} // namespace
