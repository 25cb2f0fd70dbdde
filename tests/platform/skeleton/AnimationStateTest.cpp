/*
 * Plays the shared test rig through SkeletonAnimation and checks the poses, current entries and
 * events that come out. No rig is shared between tests; a test subscribes to the state's events
 * where it needs them, starts animations on numbered tracks and moves time forward with Update.
 * Some tests call Update with 0 seconds to apply a track change without moving time. The expected
 * numbers follow from the keys in TestRig.h, where walk and step run to 1 s, jump to 0.4 s and
 * blink to 0.2 s.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestRig.h"
#include "platform/core/LogSink.h"
#include "platform/skeleton/SkeletonAnimation.h"

using namespace Platform;

namespace {

constexpr float Frame = 1.0f / 30.0f;

// Steps at 30 frames a second instead of making one large update. The added 0.5 rounds to the
// nearest frame: 0.6 s gives about 18.5 and so 18 frames, where a quotient a hair under 18 would
// otherwise be cut to 17.
void Play(SkeletonAnimation& aRig, float aSeconds) {
    const int frames = static_cast<int>(aSeconds / Frame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        aRig.Update(Frame);
    }
}

// The bone must exist in the rig, because the pointer is used unchecked. The value is the bone's
// local rotation in degrees, not its world rotation.
float Rotation(SkeletonAnimation& aRig, const char* aBone) { return aRig.GetSkeleton().FindBone(aBone)->Rotation; }

} // namespace

TEST(AnimationState, LoopOnTrackOneRaisesEndAnimOncePerLoop) {
    SkeletonAnimation rig(SkeletonTesting::LoadRig());
    std::vector<std::string> events;
    int completions = 0;
    rig.State().EventRaised.Add([&](TrackEntry& aEntry, const SkeletonEvent& aEvent) {
        EXPECT_EQ(aEntry.TrackIndex(), 1);
        events.push_back(aEvent.Name());
    });
    rig.State().EventCompleted.Add([&](TrackEntry&) { ++completions; });
    rig.State().SetAnimation(1, "walk", true);
    // Walk raises foot_step at 0.5 s and end_anim at 1 s of each loop. Stopping at 3.25 s leaves
    // three of both, a quarter second away from the nearest key, so frame rounding cannot change
    // the counts.
    Play(rig, 3.25f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end_anim"), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "foot_step"), 3);
    EXPECT_EQ(completions, 3);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "foot_step");
    EXPECT_EQ(events[1], "end_anim");
}

TEST(AnimationState, EventsCarryTheirValues) {
    SkeletonAnimation rig(SkeletonTesting::LoadRig());
    SkeletonEvent seen;
    rig.State().EventRaised.Add([&](TrackEntry&, const SkeletonEvent& aEvent) {
        if (aEvent.Name() == "foot_step") {
            // Copied so that the values can be checked after the callback has returned. The walk
            // key holds only a time and a name, so 3 and "left" come from the event's definition
            // in the rig.
            seen = aEvent;
        }
    });
    rig.State().SetAnimation(0, "walk", false);
    Play(rig, 0.6f);
    EXPECT_EQ(seen.Int, 3);
    EXPECT_EQ(seen.String, "left");
    EXPECT_FLOAT_EQ(seen.Time, 0.5f);
}

TEST(AnimationState, OneShotCompletesOnceAndHoldsItsLastPose) {
    SkeletonAnimation rig(SkeletonTesting::LoadRig());
    int completions = 0;
    int endAnims = 0;
    rig.State().EventCompleted.Add([&](TrackEntry&) { ++completions; });
    rig.State().EventRaised.Add([&](TrackEntry&, const SkeletonEvent& aEvent) { endAnims += aEvent.Name() == "end_anim"; });
    auto entry = rig.State().SetAnimation(0, "jump", false);
    // Five times the length of jump, so a one-shot that wrapped around or completed again would
    // show in the counts and the pose.
    Play(rig, 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_NEAR(rig.GetSkeleton().FindBone("body")->Y, 3.0f, 1e-5f); // setup 1 + 2
    EXPECT_EQ(rig.GetSkeleton().FindSlot("Body_Slot")->SlotColor, Color(1, 0, 0, 1));
    EXPECT_EQ(endAnims, 0);
}

TEST(AnimationState, TwoTracksPlayTogether) {
    SkeletonAnimation rig(SkeletonTesting::LoadRig());
    rig.State().SetAnimation(0, "walk", true);
    rig.State().SetAnimation(1, "aim", true);
    rig.State().SetAnimation(2, "jump", false);
    rig.Update(0.25f);
    EXPECT_NEAR(Rotation(rig, "body"), 10.0f, 1e-4f);                 // walk, halfway to 20
    // The single key of aim holds the arm at 90 degrees at any time.
    EXPECT_NEAR(Rotation(rig, "arm"), 90.0f, 1e-4f);                  // aim
    // Jump moves the body by 2 in 0.4 s, so 0.25 s gives 1.25 on top of the setup height of 1.
    EXPECT_NEAR(rig.GetSkeleton().FindBone("body")->Y, 2.25f, 1e-4f); // jump
    // A higher track overrides a lower one where both key the same property.
    rig.State().SetAnimation(3, "step", false);
    rig.Update(0.0f);
    EXPECT_NEAR(Rotation(rig, "arm"), 0.0f, 1e-4f);
    // Alpha blends with what the lower tracks left, not with the setup pose: halfway between aim's
    // 90 and step's 0 is 45.
    rig.State().GetCurrent(3)->Alpha = 0.5f;
    rig.Update(0.0f);
    EXPECT_NEAR(Rotation(rig, "arm"), 45.0f, 1e-4f);
}

TEST(AnimationState, SettingOnABusyTrackCrossFades) {
    SkeletonAnimation rig(SkeletonTesting::LoadRig());
    rig.State().DefaultMix = 0.2f;
    rig.State().SetAnimation(0, "aim", true);
    rig.Update(0.1f);
    ASSERT_NEAR(Rotation(rig, "arm"), 90.0f, 1e-4f);
    std::vector<std::string> ended;
    rig.State().EventEnded.Add([&](TrackEntry& aEntry) { ended.push_back(aEntry.AnimationName()); });
    // The first key of step is stepped and holds 0 for a whole second, so during the fade the
    // arm's angle depends on the mix alone.
    auto step = rig.State().SetAnimation(0, "step", false);
    EXPECT_EQ(step->MixingFrom()->AnimationName(), "aim");
    rig.Update(0.1f);
    EXPECT_NEAR(Rotation(rig, "arm"), 45.0f, 1e-3f); // half way from 90 to 0
    EXPECT_TRUE(ended.empty());
    // This update completes the 0.2 s fade; only then does aim end and MixingFrom become null.
    rig.Update(0.1f);
    EXPECT_NEAR(Rotation(rig, "arm"), 0.0f, 1e-4f);
    EXPECT_EQ(ended, std::vector<std::string>{"aim"});
    EXPECT_EQ(step->MixingFrom(), nullptr);

    rig.State().SetMix("step", "aim", 0.0f);
    rig.State().SetAnimation(0, "aim", true);
    rig.Update(0.0f);
    EXPECT_NEAR(Rotation(rig, "arm"), 90.0f, 1e-4f); // no fade for this pair
}

TEST(AnimationState, QueuedEntryFollowsAtTheEndOfTheLoop) {
    SkeletonAnimation rig(SkeletonTesting::LoadRig());
    std::vector<std::string> started;
    rig.State().EventStarted.Add([&](TrackEntry& aEntry) { started.push_back(aEntry.AnimationName()); });
    rig.State().SetAnimation(0, "walk", true);
    // A delay of 0 is replaced by the time left until the current loop ends, here the full 1 s of
    // walk.
    auto queued = rig.State().AddAnimation(0, "aim", true, 0.0f);
    EXPECT_FLOAT_EQ(queued->Delay, 1.0f);
    rig.State().AddAnimation(0, "jump", false, 0.5f); // 0.5 s after aim starts
    Play(rig, 0.9f);
    EXPECT_EQ(rig.State().GetCurrent(0)->AnimationName(), "walk");
    Play(rig, 0.2f);
    EXPECT_EQ(rig.State().GetCurrent(0)->AnimationName(), "aim");
    EXPECT_NEAR(Rotation(rig, "arm"), 90.0f, 1e-4f);
    // The three calls add up to 1.6 s, past the 1.5 s at which jump is due: 1 s of walk plus 0.5 s
    // of aim.
    Play(rig, 0.5f);
    EXPECT_EQ(rig.State().GetCurrent(0)->AnimationName(), "jump");
    EXPECT_EQ(started, (std::vector<std::string>{"walk", "aim", "jump"}));

    // Setting an animation drops whatever was queued.
    rig.State().AddAnimation(0, "walk", true, 0.0f);
    rig.State().SetAnimation(0, "aim", true);
    EXPECT_EQ(rig.State().GetCurrent(0)->Next(), nullptr);
}

TEST(AnimationState, AttachmentKeysAndEmptyAnimation) {
    SkeletonAnimation rig(SkeletonTesting::LoadRig());
    // The default skin has no head, so without this skin the key at 0.2 s would find nothing to
    // show.
    rig.GetSkeleton().SetSkin("red");
    rig.State().SetAnimation(0, "blink", false);
    rig.Update(0.1f);
    EXPECT_EQ(rig.GetSkeleton().FindSlot("Head_Slot")->CurrentAttachment(), nullptr);
    rig.Update(0.2f);
    EXPECT_NE(rig.GetSkeleton().FindSlot("Head_Slot")->CurrentAttachment(), nullptr);

    rig.State().SetAnimation(1, "aim", true);
    rig.Update(0.1f);
    rig.State().SetEmptyAnimation(1, 0.2f);
    rig.Update(0.1f);
    EXPECT_NEAR(Rotation(rig, "arm"), 45.0f, 1e-3f); // fading back to the setup pose
    // With 0.25 s gone, the 0.2 s fade is over and the track has emptied itself.
    rig.Update(0.15f);
    EXPECT_EQ(rig.State().GetCurrent(1), nullptr);
    EXPECT_NEAR(Rotation(rig, "arm"), 0.0f, 1e-4f);
}

TEST(AnimationState, HandlersMaySetAnimationsFromEvents) {
    SkeletonAnimation rig(SkeletonTesting::LoadRig());
    rig.State().EventRaised.Add([&](TrackEntry&, const SkeletonEvent& aEvent) {
        if (aEvent.Name() == "end_anim") {
            // Replaces the entry of the very track whose event is being raised, so the state must
            // cope with the change in the middle of its update. Aim has no events, so the handler
            // does not fire again.
            rig.State().SetAnimation(2, "aim", true);
        }
    });
    rig.State().SetAnimation(2, "walk", false);
    Play(rig, 1.1f);
    EXPECT_EQ(rig.State().GetCurrent(2)->AnimationName(), "aim");
}

TEST(AnimationState, UnknownNamesWarnAndChangeNothing) {
    SkeletonAnimation rig(SkeletonTesting::LoadRig());
    rig.State().SetAnimation(0, "walk", true);
    // Capture starts after the valid call, so the count of 3 covers just the three refused ones:
    // two unknown names and a negative track.
    ScopedLogCapture log;
    EXPECT_EQ(rig.State().SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(rig.State().AddAnimation(0, "fly", true, 0.0f), nullptr);
    EXPECT_EQ(rig.State().SetAnimation(-1, "walk", true), nullptr);
    EXPECT_EQ(log.Count("[AnimationState]"), 3);
    EXPECT_EQ(rig.State().GetCurrent(0)->AnimationName(), "walk");
    rig.State().ClearTracks();
    EXPECT_EQ(rig.State().GetCurrent(0), nullptr);
}

TEST(AnimationState, TwoRunsGiveTheSameNumbers) {
    auto run = []() {
        SkeletonAnimation rig(SkeletonTesting::LoadRig());
        rig.State().DefaultMix = 0.15f;
        rig.GetSkeleton().ScaleX = -1.0f;
        std::vector<float> numbers;
        const char* names[] = {"walk", "aim", "jump", "step"};
        for (int i = 0; i < 200; ++i) {
            // Changes come at frames 0, 37, 74, 111, 148 and 185, alternating between tracks 0 and
            // 1, so fades and overlapping tracks are both part of the comparison.
            if (i % 37 == 0) {
                rig.State().SetAnimation(i % 2, names[(i / 37) % 4], true);
            }
            rig.Update(Frame);
            for (const auto& bone : rig.GetSkeleton().Bones()) {
                numbers.push_back(bone->WorldX());
                numbers.push_back(bone->WorldY());
                numbers.push_back(bone->WorldRotationX());
            }
        }
        return numbers;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compares bits, not values within a tolerance, so the smallest drift fails. The size check
    // above keeps memcmp inside both buffers.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}
