/*
 * Runs the skeleton components inside a TestHarness scene, where frames are stepped instead of
 * calling Update by hand. One test loads a rig from a file through SkeletonDataCache and the other
 * hands the data over directly, then ties scene objects to bones in both directions. Fields that
 * the component reads on waking have to be set while its object is inactive.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestRig.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/skeleton/SkeletonBoneLink.h"
#include "platform/skeleton/SkeletonDataCache.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

TEST(SkeletonComponent, LoadsItsRigByPathAndPlaysInTheAnimationPhase) {
    TestHarness harness;
    ASSERT_TRUE(Files::CreateDirectories(harness.TemporaryDir() + "/Rigs"));
    ASSERT_TRUE(Files::WriteText(harness.TemporaryDir() + "/Rigs/test_rig.skeleton.json", SkeletonTesting::RigText));
    // The path in rig is relative to this root and leaves out the .skeleton.json ending. The root
    // is static, so the test puts "data" back at the end for whatever runs next in the process.
    SkeletonDataCache::SetRoot(harness.TemporaryDir());

    SceneObject& hero = SceneObject::Create("hero");
    hero.SetActive(false); // fields first, then wake
    auto& rig = hero.AddComponent<SkeletonAnimationComponent>();
    rig.rig = "Rigs/test_rig";
    rig.initialSkin = "red";
    rig.animationName = "walk";
    hero.SetActive(true);
    ASSERT_NE(rig.Animation(), nullptr);
    int endAnims = 0;
    rig.State().EventRaised.Add([&](TrackEntry&, const SkeletonEvent& aEvent) { endAnims += aEvent.Name() == "end_anim"; });
    harness.Step(150); // 2.5 s at 60 frames a second
    // Walk loops every second, so end_anim falls at 1 s and 2 s, well clear of the stop at 2.5 s.
    EXPECT_EQ(endAnims, 2);
    EXPECT_EQ(rig.GetSkeleton().CurrentSkin()->Name(), "red");

    SceneObject& other = SceneObject::Create("other");
    other.SetActive(false);
    other.AddComponent<SkeletonAnimationComponent>().rig = "Rigs/missing";
    // Capture has to be in place before the object wakes, since that is when the missing rig is
    // reported.
    ScopedLogCapture log;
    other.SetActive(true);
    EXPECT_TRUE(log.Contains("Rig `Rigs/missing` of `other` not found"));
    SkeletonDataCache::SetRoot("data");
}

TEST(SkeletonComponent, BoneLinksFollowAndDriveBonesInWorldSpace) {
    TestHarness harness;
    SceneObject& hero = SceneObject::Create("hero");
    hero.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    auto& rig = hero.AddComponent<SkeletonAnimationComponent>();
    // No animation is named, so the bones stay in the setup pose unless a link drives them.
    rig.SetSkeletonData(SkeletonTesting::LoadRig());

    SceneObject& aim = SceneObject::Create("aim");
    aim.GetTransform().SetPosition({12.0f, 3.0f, 0.0f});
    auto& driver = aim.AddComponent<SkeletonBoneLink>();
    driver.skeleton = Ref<SkeletonAnimationComponent>(&rig);
    driver.boneName = "arm";
    driver.mode = BoneLinkMode::Override;

    SceneObject& muzzle = SceneObject::Create("muzzle");
    auto& follower = muzzle.AddComponent<SkeletonBoneLink>();
    follower.skeleton = Ref<SkeletonAnimationComponent>(&rig);
    follower.boneName = "gun";

    // One step is enough for both directions: the driver places the arm first, and the follower
    // then reads the gun from the updated pose.
    harness.Step(1);
    EXPECT_NEAR(rig.BoneWorldPosition("arm").x, 12.0f, 1e-4f);
    EXPECT_NEAR(rig.BoneWorldPosition("arm").y, 3.0f, 1e-4f);
    EXPECT_NEAR(muzzle.GetTransform().Position().x, 13.0f, 1e-4f); // the gun sits 1 further along the arm
    EXPECT_NEAR(muzzle.GetTransform().Position().y, 3.0f, 1e-4f);
    // The point lies 0.5 beyond the gun, which is itself at 13.
    EXPECT_NEAR(rig.PointWorldPosition("Hot_Point_Slot").x, 13.5f, 1e-4f);

    // Mirrored, the driven bone still lands on its driver; the follower comes along.
    rig.GetSkeleton().ScaleX = -1.0f;
    aim.GetTransform().SetPosition({8.0f, 2.0f, 0.0f});
    harness.Step(1);
    EXPECT_NEAR(rig.BoneWorldPosition("arm").x, 8.0f, 1e-4f);
    EXPECT_NEAR(muzzle.GetTransform().Position().x, 7.0f, 1e-4f);

    aim.SetActive(false); // the animation owns the bone again
    harness.Step(1);
    // Back to the setup offset of 0.5, which the mirroring turns to the left of the hero: 10 -
    // 0.5.
    EXPECT_NEAR(rig.BoneWorldPosition("arm").x, 9.5f, 1e-4f);
}
