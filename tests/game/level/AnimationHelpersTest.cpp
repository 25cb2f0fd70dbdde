/*
 * Plays colour, angle and scale tweens, a rotation and a movement on scene objects, steps the
 * harness through a known number of frames and reads the result from the sprites and transforms.
 * Play starts the entries of one state, the tween's kind decides whether they end or go on, and
 * the OnComplete callback follows once no entry is running. Time comes only from the harness and
 * the time scale, so expected values follow from the frame count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/AnimationHelpers.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

using Vexmire::AnimationKind;
using Vexmire::AnimationStateKind;

namespace {

class AnimationHelpersTest : public ::Testing::FreshStateTest {
protected:
    // The last test stops time through a static setting; without this the tests after it could
    // stand still.
    void TearDown() override { Platform::Time::SetTimeScale(1.0f); }

    static Platform::SpriteRenderer& Sprite(const char* aName) {
        return Platform::SceneObject::Create(aName).AddComponent<Platform::SpriteRenderer>();
    }
    // Black to white, so the red channel reads as the progress of the tween from 0 to 1.
    static Vexmire::ColorAnimationItem Tint(Platform::SpriteRenderer& aTarget, AnimationStateKind aState, float aDuration) {
        Vexmire::ColorAnimationItem item;
        item.target = &aTarget;
        item.state = aState;
        item.from = Platform::Color(0.0f, 0.0f, 0.0f, 1.0f);
        item.to = Platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
        item.duration = aDuration;
        return item;
    }

    Platform::TestHarness _harness; // 60 frames a second
};

TEST_F(AnimationHelpersTest, PlayStartsEveryEntryOfItsStateFromItsStartAndLeavesTheOthersAsTheyRun) {
    Platform::SpriteRenderer& a = Sprite("A");
    Platform::SpriteRenderer& b = Sprite("B");
    Platform::SpriteRenderer& c = Sprite("C");
    auto& tween = Platform::SceneObject::Create("Tween").AddComponent<Vexmire::ColorAnimation>();
    tween.animations = {Tint(a, AnimationStateKind::On, 1.0f), Tint(b, AnimationStateKind::On, 1.0f),
                        Tint(c, AnimationStateKind::Off, 1.0f)};
    // Switched off beforehand, so that Play can be seen to activate it.
    a.GetSceneObject().SetActive(false);
    tween.Play(AnimationStateKind::Off);
    // Half of the 1 s duration: the entry now has a time clearly above 0, and a restart would
    // show.
    _harness.Step(30);
    const float offTime = tween.animations[2].time;
    // No frame is stepped between this call and the checks, so they see what Play does by itself.
    tween.Play(AnimationStateKind::On);
    EXPECT_TRUE(a.GetSceneObject().IsActiveSelf()); // the target's object is activated
    EXPECT_FLOAT_EQ(a.color.r, 0.0f);               // curve(0) applied at once
    EXPECT_TRUE(tween.animations[0].isAnimate && tween.animations[1].isAnimate);
    EXPECT_TRUE(tween.animations[2].isAnimate);
    EXPECT_FLOAT_EQ(tween.animations[2].time, offTime); // not restarted
}

TEST_F(AnimationHelpersTest, KindsEndOrContinueByTheTable) {
    struct Case {
        AnimationKind kind;
        bool completes;
    };
    for (const Case& entry : {Case{AnimationKind::Once, true}, Case{AnimationKind::Loop, false}, Case{AnimationKind::PingPong, false}}) {
        SCOPED_TRACE(static_cast<int>(entry.kind));
        Platform::SpriteRenderer& sprite = Sprite("Lamp");
        auto& tween = Platform::SceneObject::Create("Tween").AddComponent<Vexmire::ColorAnimation>();
        tween.kind = entry.kind;
        tween.animations = {Tint(sprite, AnimationStateKind::Hide, 0.5f)};
        tween.animations[0].disableOnEnd = true;
        int completions = 0;
        bool hiddenWhenCalled = false;
        tween.Play(AnimationStateKind::Hide).OnComplete([&](Platform::SceneComponent&) {
            ++completions;
            // Notes whether the target was already off, which shows that disableOnEnd is applied
            // before the callback runs.
            hiddenWhenCalled = !sprite.GetSceneObject().IsActiveSelf();
        });
        _harness.Step(120); // 2 s: four durations
        EXPECT_EQ(completions, entry.completes ? 1 : 0);
        EXPECT_EQ(tween.IsAnimate(), !entry.completes);
        if (entry.completes) {
            EXPECT_TRUE(hiddenWhenCalled);
            // Played again without a new callback for 1 s, twice its duration: a callback that had
            // been kept would raise the count to 2.
            tween.Play(AnimationStateKind::Hide);
            _harness.Step(60);
            EXPECT_EQ(completions, 1); // the callback was cleared
        }
        if (entry.kind == AnimationKind::PingPong) {
            _harness.Step(15); // 2.25 s: a quarter on, after returning from the end
            // 15 frames are 0.25 s, half of the 0.5 s duration. The colour would be 0.5 on the way
            // back too, so the direction is checked with it.
            EXPECT_FALSE(tween.animations[0].isReverse);
            EXPECT_NEAR(sprite.color.r, 0.5f, 0.05f);
        }
    }
}

TEST_F(AnimationHelpersTest, AnAngleTurnsAlongTheShorterArcThrough180) {
    auto& pivot = Platform::SceneObject::Create("Pivot").GetTransform();
    auto& tween = Platform::SceneObject::Create("Tween").AddComponent<Vexmire::AngleAnimation>();
    Vexmire::AngleAnimationItem item;
    item.target = &pivot;
    item.state = AnimationStateKind::On;
    // From 170 to -170 is 20 degrees by way of 180 and 340 by way of 0. A plain blend of the two
    // numbers would pass 0 halfway.
    item.from = 170.0f;
    item.to = -170.0f;
    item.duration = 1.0f;
    tween.animations = {item};
    tween.Play(AnimationStateKind::On);
    _harness.Step(30);
    const float z = pivot.LocalEulerAngles().z;
    // The remainder folds the difference into -180 to 180, so an angle read as 180 or as -180
    // gives 0 alike.
    EXPECT_NEAR(std::fabs(std::remainder(z - 180.0f, 360.0f)), 0.0f, 0.5f) << z; // halfway is 180, not 0
}

TEST_F(AnimationHelpersTest, AScaleSetsZToZero) {
    Platform::SpriteRenderer& sprite = Sprite("Dot");
    auto& tween = Platform::SceneObject::Create("Tween").AddComponent<Vexmire::ScaleAnimation>();
    Vexmire::ScaleAnimationItem item;
    item.target = &sprite;
    item.state = AnimationStateKind::Show;
    // Both ends have a z other than 0, so the 0 found below can only come from the animation.
    item.from = {1.0f, 1.0f, 1.0f};
    item.to = {2.0f, 3.0f, 4.0f};
    tween.animations = {item};
    tween.Play(AnimationStateKind::Show);
    // No duration is set, so the item's default applies; 90 frames, or 1.5 s, have to bring it to
    // its end.
    _harness.Step(90);
    const Platform::Vec3 scale = sprite.GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 2.0f, 0.05f);
    EXPECT_NEAR(scale.y, 3.0f, 0.05f);
    EXPECT_EQ(scale.z, 0.0f);
}

TEST_F(AnimationHelpersTest, StopFreezesItsEntriesWhileTheCallbackWaitsForTheRest) {
    Platform::SpriteRenderer& a = Sprite("A");
    Platform::SpriteRenderer& b = Sprite("B");
    auto& tween = Platform::SceneObject::Create("Tween").AddComponent<Vexmire::ColorAnimation>();
    tween.animations = {Tint(a, AnimationStateKind::On, 1.0f), Tint(b, AnimationStateKind::Off, 2.0f)};
    int completions = 0;
    // The second Play adds its entries to those already running, and the one callback covers both.
    tween.Play(AnimationStateKind::On).Play(AnimationStateKind::Off).OnComplete([&](Platform::SceneComponent&) { ++completions; });
    _harness.Step(30);
    // Stopped at 0.5 s, halfway through its 1 s. After 60 more frames, at 1.5 s, it would have
    // ended, yet the colour has not moved, while the other entry runs until 2 s.
    tween.Stop(AnimationStateKind::On);
    const float frozen = a.color.r;
    _harness.Step(60);
    EXPECT_FLOAT_EQ(a.color.r, frozen);
    EXPECT_EQ(completions, 0); // b still runs
    // Now at 130 frames, about 2.17 s, the second entry is over. The stopped one never reached its
    // end, but it does not hold the callback back.
    _harness.Step(40);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationHelpersTest, TimeScaleZeroFreezesEveryHelper) {
    Platform::SpriteRenderer& sprite = Sprite("Lamp");
    auto& tween = Platform::SceneObject::Create("Tween").AddComponent<Vexmire::ColorAnimation>();
    tween.animations = {Tint(sprite, AnimationStateKind::On, 1.0f)};
    auto& spinner = Platform::SceneObject::Create("Spinner");
    auto& spin = spinner.AddComponent<Vexmire::RotationAnimation>();
    // 90 degrees a second, so the 15 frames below, 0.25 s, turn it by 22.5; in the same time the
    // drift covers 0.25 units.
    spin.animations = {Vexmire::RotationItem{&spinner.GetTransform(), 90.0f}};
    auto& drift = Platform::SceneObject::Create("Drift").AddComponent<Movement>();
    drift.movementVector = {1.0f, 0.0f, 0.0f};
    tween.Play(AnimationStateKind::On);
    spin.Play();
    _harness.Step(15);
    const float color = sprite.color.r;
    const float angle = spinner.GetTransform().EulerAngles().z;
    const float x = drift.GetTransform().Position().x;
    // First all three have to be seen moving, or standing still later would prove nothing.
    EXPECT_GT(color, 0.1f);
    EXPECT_NEAR(angle, 22.5f, 0.5f);
    EXPECT_NEAR(x, 0.25f, 0.01f);
    Platform::Time::SetTimeScale(0.0f);
    // Frames still pass at a scale of 0, but they carry no time, so half a second of them must
    // leave the three values where they were.
    _harness.Step(30);
    EXPECT_FLOAT_EQ(sprite.color.r, color);
    EXPECT_NEAR(spinner.GetTransform().EulerAngles().z, angle, 1e-3f);
    EXPECT_FLOAT_EQ(drift.GetTransform().Position().x, x);
}

} // namespace
