/*
 * Checks how ProcedureAnimation picks, queues, locks and ends the animations of the hero's rig,
 * and how it mirrors and tilts the body. Hero() builds a full hero that hangs in the air, and the
 * tests then call the component directly and move time by advancing the rig rather than the world.
 * Results are read twice where it matters: from the component's own track records and from the
 * track entries the rig is really playing. Hero() must come first in a test, since it sets the
 * pointers the other members use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/data/ThingPreset.h"
#include "game/player/body/ProcedureAnimation.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;

namespace {

class AnimationTest : public HeroWorld {
protected:
    // The tilt objects are attached in the tuning callback, which MakeHero runs while the hero is
    // still inactive, so the component wakes with them in place.
    ProcedureAnimation& Hero() {
        node = &MakeHero({0.0f, 5.0f, 0.0f}, [this](Platform::SceneObject& aHero) {
            root = &Platform::SceneObject::Create("TiltRoot");
            root->GetTransform().SetParent(&aHero.GetTransform(), false);
            target = &Platform::SceneObject::Create("TiltTarget");
            target->GetTransform().SetParent(&aHero.GetTransform(), false);
            auto* animation = aHero.GetComponent<ProcedureAnimation>();
            animation->rotationRoot = root;
            animation->rotationTarget = target;
            // Both curves return their input from -1 to 1, so the tilt is in proportion to the
            // speed's share of its full-tilt value.
            animation->animTilt = Platform::Curve::Linear(-1.0f, -1.0f, 1.0f, 1.0f);
            animation->animTiltVertical = Platform::Curve::Linear(-1.0f, -1.0f, 1.0f, 1.0f);
        });
        // There is no ground under the hero, so without this it would fall during the step and
        // bring its own speed into the tilt.
        Platform::Physics2D::World().SetGravity({0.0f, 0.0f});
        Step(); // started
        return *node->Animation;
    }
    // Returns the entry the rig plays on that track, as opposed to the name the component has
    // recorded. Holding the pointer lets a test tell a restarted animation from one that simply
    // ran on.
    std::shared_ptr<Platform::TrackEntry> RigTrack(int aTrack) { return node->Animation->skeletonAnimation->State().GetCurrent(aTrack); }

    PlayerNode* node = nullptr;
    Platform::SceneObject* root = nullptr;
    Platform::SceneObject* target = nullptr;
};

} // namespace

TEST_F(AnimationTest, TheStartPutsTheBaseIdleOnTracksZeroAndTwo) {
    ProcedureAnimation& animation = Hero();
    EXPECT_EQ(animation.Track(0).currentAnimation, "idle_arms");
    EXPECT_EQ(animation.Track(2).currentAnimation, "idle_arms");
    ASSERT_NE(RigTrack(0), nullptr);
    EXPECT_EQ(RigTrack(0)->AnimationName(), "idle_arms");
    // The point slots of the rig hold their points.
    const Platform::Vec2 muzzle = animation.HotPointPosition();
    // A slot that failed to follow its point could leave the muzzle at the hero's own position, so
    // a clear distance from it is required.
    EXPECT_GT(std::hypot(muzzle.x - node->Transform->Position().x, muzzle.y - node->Transform->Position().y), 0.3f);
}

TEST_F(AnimationTest, OfTwoRequestsInALockedLandingOnlyTheNewerPlaysAndBothLeaveTheQueue) {
    ProcedureAnimation& animation = Hero();
    // The last three arguments are loop, lock and force. The landing locks track 1, so the next
    // two requests wait, and the second replaces the first.
    animation.PlayAnimation(1, AnimationId::Landing, false, true, true);
    animation.PlayAnimation(1, AnimationId::WalkForward, true);
    animation.PlayAnimation(1, AnimationId::RunBackward, true);
    EXPECT_EQ(animation.Track(1).currentAnimation, "landing");
    EXPECT_EQ(animation.Queue().size(), 1u) << "a track keeps only its newest waiting request";
    animation.PlayAnimation(2, AnimationId::IdleAltA, true); // a repeat on another track waits too
    EXPECT_EQ(animation.Queue().size(), 2u);
    // Unlocking track 1 plays that track's waiting request and removes it; the one for track 2
    // stays.
    animation.UnlockAnim(1);
    EXPECT_EQ(animation.Track(1).currentAnimation, "run_back");
    EXPECT_EQ(RigTrack(1)->AnimationName(), "run_back");
    ASSERT_EQ(animation.Queue().size(), 1u);
    EXPECT_EQ(animation.Queue()[0].trackIndex, 2);
}

TEST_F(AnimationTest, ARepeatOnAnUnlockedTrackQueuesInsteadOfRestarting) {
    ProcedureAnimation& animation = Hero();
    animation.PlayAnimation(1, AnimationId::WalkForward, true);
    // The shared pointer keeps the old entry alive, so a new entry cannot reuse its address and
    // the last comparison is reliable.
    const auto entry = RigTrack(1);
    node->Animation->skeletonAnimation->Advance(0.3f);
    animation.PlayAnimation(1, AnimationId::WalkForward, true);
    EXPECT_EQ(RigTrack(1), entry);
    EXPECT_NEAR(RigTrack(1)->TrackTime(), 0.3f, 1e-4f);
    EXPECT_EQ(animation.Queue().size(), 1u);
    animation.PlayAnimation(1, AnimationId::WalkForward, true, false, true); // forced: restarts
    EXPECT_NE(RigTrack(1), entry);
}

TEST_F(AnimationTest, ANeverUnlockedTrackKeepsOneWaitingRequest) {
    ProcedureAnimation& animation = Hero();
    animation.PlayAnimation(1, AnimationId::Landing, false, true, true);
    // The last pass has i = 999, which is odd, so IdleMain is the request left waiting.
    for (int i = 0; i < 1000; ++i)
        animation.PlayAnimation(1, i % 2 == 0 ? AnimationId::WalkForward : AnimationId::IdleMain, true);
    ASSERT_EQ(animation.Queue().size(), 1u);
    EXPECT_EQ(animation.Queue()[0].currentAnimation, "idle");
}

TEST_F(AnimationTest, AnUnknownIdWarnsAndPlaysTheEmptyName) {
    ProcedureAnimation& animation = Hero();
    // Index 2 follows the order of the table in HeroAnimations.
    animation.animations.erase(animation.animations.begin() + 2); // IdleAltB
    Platform::ScopedLogCapture log;
    EXPECT_EQ(animation.GetAnimation(AnimationId::IdleAltB), "");
    EXPECT_EQ(log.Count("Animation `IdleAltB` not found!"), 1);
    // Playing looks the id up again, so a second warning is expected: the warning is repeated per
    // lookup, not given once per id.
    animation.PlayAnimation(2, AnimationId::IdleAltB, true, false, true);
    EXPECT_EQ(log.Count("Animation `IdleAltB` not found!"), 2);
    EXPECT_EQ(animation.Track(2).currentAnimation, "");
}

TEST_F(AnimationTest, TheThingsAnimationsComeFirstAndAThingWithoutThemChangesNothing) {
    ProcedureAnimation& animation = Hero();
    ThingPreset pistol;
    pistol.category = ThingCategory::Weapon;
    pistol.animation.items = {{AnimationId::IdleAltA, "attack"}};
    animation.ApplyAnimationsFrom(pistol);
    EXPECT_EQ(animation.GetAnimation(AnimationId::IdleAltA), "attack");
    EXPECT_EQ(animation.Track(0).currentAnimation, "attack") << "the reset plays the thing's base idle";
    // Sets neither a category nor animations, so applying or resetting it must leave the pistol's
    // entry alone.
    ThingPreset stone;
    animation.ApplyAnimationsFrom(stone);
    EXPECT_EQ(animation.thingAnimations.size(), 1u);
    animation.ResetAnimationsFrom(stone);
    EXPECT_EQ(animation.thingAnimations.size(), 1u);
    animation.ResetAnimationsFrom(pistol);
    EXPECT_TRUE(animation.thingAnimations.empty());
    EXPECT_EQ(animation.GetAnimation(AnimationId::IdleAltA), "idle_arms");
}

TEST_F(AnimationTest, TheRigsEventsRaiseTheFlags) {
    ProcedureAnimation& animation = Hero();
    animation.PlayAnimation(1, AnimationId::WalkForward, true);
    node->Animation->skeletonAnimation->Advance(0.25f); // the walk's first foot step at 0.2 s
    EXPECT_TRUE(animation.IsEffectFootStep);
    // Forced, because track 2 is already playing the idle. The 1.05 s advance below passes all of
    // the reload's events in one go.
    animation.PlayAnimation(2, AnimationId::Reload, false, false, true);
    node->Animation->skeletonAnimation->Advance(1.05f);
    EXPECT_TRUE(animation.IsDropMagazine);
    EXPECT_TRUE(animation.IsReloadSound);
    EXPECT_TRUE(animation.IsReloadEnded);
    EXPECT_EQ(animation.Track(2).currentAnimation, "idle_arms") << "the end of a reload returns the arms to the idle";
    // These two names are passed in by hand, so the flags are checked without playing an animation
    // that carries the events.
    animation.HandleEvent("eff_collet");
    animation.HandleEvent("end_attack");
    EXPECT_TRUE(animation.IsEffectCollet);
    EXPECT_TRUE(animation.IsFireEnded);
}

TEST_F(AnimationTest, ALoopedBodyAnimationDuringTheHandAttackIsIgnoredUntilItsEnd) {
    ProcedureAnimation& animation = Hero();
    animation.SetBodyAnimation(AnimationId::AlternativeAttack, false);
    EXPECT_EQ(animation.CurrentBodyAnimation(), "attack_alt");
    // The looped request arrives while the attack holds the body's track 2. Accepting it would cut
    // the swing short, before its end event.
    animation.SetBodyAnimation(AnimationId::IdleAltA, true);
    EXPECT_EQ(animation.CurrentBodyAnimation(), "attack_alt");
    animation.HandleEvent("end_melee_attack");
    EXPECT_EQ(animation.CurrentBodyAnimation(), "idle_arms");
    EXPECT_EQ(RigTrack(2)->AnimationName(), "idle_arms");
}

TEST_F(AnimationTest, FacingMirrorsTheRig) {
    ProcedureAnimation& animation = Hero();
    EXPECT_TRUE(animation.IsRightDir());
    animation.SetLeftDir(true);
    EXPECT_TRUE(animation.IsLeftDir());
    EXPECT_FLOAT_EQ(animation.skeletonAnimation->GetSkeleton().ScaleX, -1.0f);
    // EXPECT_FLOAT_EQ allows four float steps, about 0.0000005 at this size, so storing the new
    // value would fail the check.
    animation.SetDirection(-1.000001f); // within the tolerance: nothing changes
    EXPECT_FLOAT_EQ(animation.Direction(), -1.0f);
}

TEST_F(AnimationTest, TheBodyTiltsWithTheSpeedAndZeroFullTiltSpeedsGiveNoTilt) {
    ProcedureAnimation& animation = Hero();
    // Equals maxVelocity.x, so the horizontal share is 4 / 4 = 1, the top of the tilt curve. The
    // vertical share is 0.
    BodyOf(*node).SetVelocity({4.0f, 0.0f});
    for (int i = 0; i < 30; ++i)
        animation.UpdateTilt();
    const float tilted = root->GetTransform().LocalEulerAngles().z;
    // Euler angles may come back as 350 for -10; the remainder folds them into -180 to 180, so a
    // tilt to either side is judged by its size.
    EXPECT_GT(std::fabs(std::remainder(tilted, 360.0f)), 5.0f) << tilted;
    EXPECT_NEAR(target->GetTransform().LocalPosition().x, 0.75f * 0.3f, 1e-3f);
    // Dividing a speed by these zeros would give infinity, which would then stay in the
    // transforms. The body must return upright instead, although it still moves on both axes.
    animation.minVelocity = animation.maxVelocity = {0.0f, 0.0f};
    BodyOf(*node).SetVelocity({4.0f, -6.0f});
    for (int i = 0; i < 60; ++i)
        animation.UpdateTilt();
    EXPECT_TRUE(std::isfinite(target->GetTransform().LocalPosition().x));
    EXPECT_NEAR(target->GetTransform().LocalPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(std::remainder(root->GetTransform().LocalEulerAngles().z, 360.0f), 0.0f, 0.1f);
}
