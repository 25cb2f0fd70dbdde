/*
 * Checks Skeleton, its skins and bone links, and the JSON loader without any animation playing.
 * Tests change local values such as Rotation, ScaleX or a link's Position and then call
 * UpdateWorldTransform, which the world getters depend on. Skin tests look at which attachment a
 * slot shows, and the loader test feeds in damaged text to see what survives.
 */
#include <gtest/gtest.h>

#include "TestRig.h"
#include "platform/core/LogSink.h"
#include "platform/skeleton/Skeleton.h"

using namespace Platform;

namespace {

// Gives null for an unknown slot, an empty slot and an attachment of another type alike, since
// dynamic_cast passes null through. A test that expects a region can therefore read Path straight
// away only where one must exist.
const RegionAttachment* Region(const Skeleton& aSkeleton, const char* aSlot) {
    const Slot* slot = aSkeleton.FindSlot(aSlot);
    return slot != nullptr ? dynamic_cast<const RegionAttachment*>(slot->CurrentAttachment()) : nullptr;
}

} // namespace

TEST(SkeletonPose, SetupPoseGivesBoneWorldPositions) {
    Skeleton skeleton(SkeletonTesting::LoadRig());
    skeleton.X = 10.0f;
    skeleton.Y = 5.0f;
    skeleton.FindBone("arm")->Rotation = 90.0f;
    // The root moves to (10, 5), the body adds 1 in height and the arm 0.5 sideways, so the arm
    // starts at (10.5, 6). Turned by 90 degrees, its offset of 1 to the gun points up and gives
    // (10.5, 7).
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.FindBone("body")->WorldY(), 6.0f, 1e-5f);
    const Bone& gun = *skeleton.FindBone("gun");
    EXPECT_NEAR(gun.WorldX(), 10.5f, 1e-5f); // the arm points up, so the gun sits above it
    EXPECT_NEAR(gun.WorldY(), 7.0f, 1e-5f);
    EXPECT_NEAR(gun.WorldRotationX(), 90.0f, 1e-4f);
    EXPECT_EQ(skeleton.RootBone()->Name(), "root");
    EXPECT_EQ(skeleton.FindBone("nope"), nullptr);
}

TEST(SkeletonPose, PointAttachmentMirrorsWithScaleXMinusOne) {
    Skeleton skeleton(SkeletonTesting::LoadRig());
    const Slot& slot = *skeleton.FindSlot("Hot_Point_Slot");
    const auto* point = dynamic_cast<const PointAttachment*>(slot.CurrentAttachment());
    ASSERT_NE(point, nullptr);
    skeleton.UpdateWorldTransform();
    const Vec2 right = point->ComputeWorldPosition(slot.OwnerBone());
    EXPECT_NEAR(right.x, 2.0f, 1e-5f); // arm 0.5 + gun 1 + point 0.5
    // The body's height of 1 plus the point's own 0.1.
    EXPECT_NEAR(right.y, 1.1f, 1e-5f);
    EXPECT_NEAR(point->ComputeWorldRotation(slot.OwnerBone()), 10.0f, 1e-4f);

    skeleton.ScaleX = -1.0f;
    skeleton.UpdateWorldTransform();
    const Vec2 left = point->ComputeWorldPosition(slot.OwnerBone());
    EXPECT_NEAR(left.x, -2.0f, 1e-5f);
    EXPECT_NEAR(left.y, 1.1f, 1e-5f);
    // Mirroring in x turns an angle a into 180 - a, so the point's 10 degrees become 170.
    EXPECT_NEAR(point->ComputeWorldRotation(slot.OwnerBone()), 170.0f, 1e-4f);
}

TEST(SkeletonPose, RunTimeSkinBuiltFromTwoSkinsShowsBoth) {
    auto data = SkeletonTesting::LoadRig();
    Skeleton skeleton(data);
    EXPECT_EQ(Region(skeleton, "Body_Slot")->Path, "base/body"); // the default skin
    EXPECT_EQ(Region(skeleton, "Head_Slot"), nullptr);           // no head in the default skin

    auto custom = std::make_shared<Skin>("CustomSkinBody");
    // Entries are keyed by slot index and attachment name. The name has to be the one the slot
    // asks for in its setup, or the skin's entry would not be picked up.
    custom->SetAttachment(data->FindSlotIndex("Body_Slot"), "Body_Skin", data->FindAttachment("red", "Body_Slot", "Body_Skin"));
    custom->SetAttachment(data->FindSlotIndex("Head_Slot"), "Head_Skin", data->FindAttachment("blue", "Head_Slot", "Head_Skin"));
    skeleton.SetSkin(custom);
    EXPECT_EQ(Region(skeleton, "Body_Slot")->Path, "red/body");
    EXPECT_EQ(Region(skeleton, "Head_Slot")->Path, "blue/head");
    // Slots the custom skin does not fill fall back on the default skin.
    EXPECT_NE(skeleton.FindSlot("Hot_Point_Slot")->CurrentAttachment(), nullptr);

    Skin merged("merged");
    merged.AddSkin(*data->FindSkin("red"));
    merged.AddSkin(*data->FindSkin("blue")); // the later skin wins on shared keys
    // Red and blue fill the same two keys, so the second AddSkin replaces entries instead of
    // adding to them.
    EXPECT_EQ(merged.Count(), 2u);
    // An unknown attachment and an unknown skin both give null.
    EXPECT_EQ(data->FindAttachment("red", "Head_Slot", "Nope"), nullptr);
    EXPECT_EQ(data->FindAttachment("green", "Head_Slot", "Head_Skin"), nullptr);
}

TEST(SkeletonPose, NamedSkinsAndAttachments) {
    Skeleton skeleton(SkeletonTesting::LoadRig());
    EXPECT_TRUE(skeleton.SetSkin("red"));
    EXPECT_EQ(Region(skeleton, "Head_Slot")->Path, "red/head");
    // Capture starts after the valid skin change, so the 3 counts only the refused calls: an
    // unknown skin, an attachment the slot lacks and an unknown slot. The refused skin leaves red
    // in place.
    ScopedLogCapture log;
    EXPECT_FALSE(skeleton.SetSkin("green"));
    EXPECT_EQ(skeleton.CurrentSkin()->Name(), "red");
    EXPECT_FALSE(skeleton.SetAttachment("Head_Slot", "Hat"));
    EXPECT_FALSE(skeleton.SetAttachment("Tail_Slot", "Head_Skin"));
    EXPECT_EQ(log.Count("[Skeleton]"), 3);
    EXPECT_TRUE(skeleton.SetAttachment("Head_Slot", ""));
    EXPECT_EQ(skeleton.FindSlot("Head_Slot")->CurrentAttachment(), nullptr);
    skeleton.SetSlotsToSetupPose();
    // The setup attachment is looked up again through the current skin, hence red and not the
    // default skin.
    EXPECT_EQ(Region(skeleton, "Head_Slot")->Path, "red/head");
}

TEST(SkeletonPose, BoneLinkFollowsItsTransform) {
    Skeleton skeleton(SkeletonTesting::LoadRig());
    skeleton.ScaleX = -1.0f; // links work in skeleton space, mirrored or not
    BoneLink* link = skeleton.AddLink("arm");
    ASSERT_NE(link, nullptr);
    link->DriveRotation = true;
    link->Position = {-3.0f, 4.0f};
    // At 180 degrees the gun's offset of 1 points left, which puts it at -3 - 1 = -4.
    link->Rotation = 180.0f; // pointing left, like the mirrored rig
    skeleton.UpdateWorldTransform();
    const Bone& arm = *skeleton.FindBone("arm");
    EXPECT_NEAR(arm.WorldX(), -3.0f, 1e-4f);
    EXPECT_NEAR(arm.WorldY(), 4.0f, 1e-4f);
    const Bone& gun = *skeleton.FindBone("gun");
    EXPECT_NEAR(gun.WorldX(), -4.0f, 1e-4f); // its child comes along
    EXPECT_NEAR(gun.WorldY(), 4.0f, 1e-4f);

    link->Position = {-1.0f, 0.0f};
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(arm.WorldX(), -1.0f, 1e-4f);
    link->Enabled = false;
    // With the link off and the bones reset, the arm returns to its own offset of 0.5, mirrored to
    // -0.5.
    skeleton.SetBonesToSetupPose();
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(arm.WorldX(), -0.5f, 1e-4f);
    // The link pointer is not used after this call.
    skeleton.RemoveLink(link);
    EXPECT_TRUE(skeleton.Links().empty());

    ScopedLogCapture log;
    EXPECT_EQ(skeleton.AddLink("tail"), nullptr);
    EXPECT_TRUE(log.Contains("no bone `tail`"));
}

TEST(SkeletonJsonLoading, BrokenRigsWarnAndKeepWhatIsUsable) {
    ScopedLogCapture log;
    EXPECT_EQ(SkeletonJson::Parse("{not json", "broken"), nullptr);
    EXPECT_TRUE(log.Contains("broken: not a JSON object"));

    // Drops the first parse's message, so the checks below see only what the second one logs.
    log.Clear();
    // Each entry holds its own mistake, and loading goes on past every one. An unknown parent or
    // slot bone falls back on bone 0, a bad number on 0, and a repeated bone or an unknown
    // attachment type is left out.
    auto data = SkeletonJson::Parse(R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "ghost", "x": "far"}, {"name": "arm"}],
      "slots": [{"name": "s", "bone": "nowhere", "color": "pink"}],
      "skins": {"default": {"s": {"a": {"type": "mesh"}, "b": {}}}, "odd": {"nope": {}}},
      "animations": {"bad": {"bones": {"arm": {"wiggle": []}, "ghost": {}}, "events": [{"name": "nope"}]}}
    })",
                                    "messy");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Bones.size(), 2u);
    EXPECT_EQ(data->Bones[1].Parent, 0);
    EXPECT_EQ(data->Bones[1].X, 0.0f);
    EXPECT_EQ(data->Slots[0].Bone, 0);
    EXPECT_EQ(data->DefaultSkin->Count(), 1u); // "b", a region with defaults
    // The animation stays findable although nothing in it could be used.
    EXPECT_NE(data->FindAnimation("bad"), nullptr);
    for (const char* expected : {"parent `ghost`", "\"x\" is not a number", "repeated name `arm`", "unknown bone `nowhere`", "\"pink\"",
                                 "unknown type \"mesh\"", "unknown slot `nope`", "unknown timeline \"wiggle\"", "unknown event `nope`"}) {
        // The streamed text names the message that is missing when a check in this loop fails.
        EXPECT_TRUE(log.Contains(expected)) << expected;
    }
    EXPECT_EQ(SkeletonJson::LoadFile("/nonexistent/rig.skeleton.json"), nullptr);
}
