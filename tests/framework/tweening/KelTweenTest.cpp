/*
 * Drives tweens frame by frame and checks the values they write, their callbacks and when they
 * leave the scenario. A tween made by KelTweening::To reads its start value through the getter and
 * writes through the setter on later ticks. The fixture supplies Tick, which advances a frame, and
 * trace, where callbacks leave their names so that order can be compared. Most expected numbers
 * are elapsed time divided by duration, times the distance to travel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/tweening/KelTweening.h"
#include "framework/tweening/KelTweeningScenario.h"
#include "framework/tweening/TweenShortcuts.h"
#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/assets/Assets.h"
#include "tests/framework/tasks/TaskFixture.h"
#include "tests/support/TestSupport.h"

using namespace Kelmont::Tweening;
using Kelmont::KelEngine;

namespace {

// Adds the data root and a fresh preset to the task fixture. The base SetUp runs first, so the
// root set here is the one in force during the test.
class KelTweenTest : public TaskTest::TaskFixture {
protected:
    void SetUp() override {
        TaskTest::TaskFixture::SetUp();
        Platform::Assets::SetRoot(Testing::SourceDir() + "/data");
        KelTweening::ResetPreset();
    }

    // Target of the tweens made by TweenValue. They share it, so two running at once overwrite
    // each other's result.
    float value = 0.0f;
    // The lambdas capture this, so the tween must not be ticked after the fixture is gone.
    std::shared_ptr<KelTween> TweenValue(float aTo, float aDuration) {
        return KelTweening::To([this] { return value; }, [this](float aValue) { value = aValue; }, aTo, aDuration);
    }
};

} // namespace

TEST_F(KelTweenTest, AppliesEachFifthOfAHalfSecondTweenThenCompletesAndKills) {
    std::vector<float> applied;
    auto tween = KelTweening::To([] { return 0.0f; }, [&](float aValue) { applied.push_back(aValue); }, 1.0f, 0.5f);
    tween->OnComplete([&] { trace.push_back("complete"); }).OnKill([&] { trace.push_back("kill"); });
    for (int i = 0; i < 5; ++i) {
        Tick(0.1f);
        // The first four ticks reach only 0.4 of 0.5 seconds, so neither callback may have run
        // yet.
        if (i < 4) {
            EXPECT_TRUE(trace.empty());
        }
    }
    ASSERT_EQ(applied.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(applied[i], 0.2f * static_cast<float>(i + 1), 1e-5f) << i;
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"complete", "kill"}));
    // A finished tween removes itself from the scenario without a call to Kill, even while this
    // test still holds a pointer to it.
    EXPECT_EQ(KelTweening::Scenario().Count(), 0);
}

TEST_F(KelTweenTest, StartCallbackRunsAtOnceAndTheDelayHoldsTheValue) {
    value = 0.0f;
    auto tween = TweenValue(1.0f, 1.0f);
    // The delay shrinks from 0.25 to 0.15, 0.05 and then -0.05 over three ticks. OnStart does not
    // wait for it and has fired by the first tick.
    tween->SetPause(0.25f).OnStart([&] { trace.push_back("start"); });
    value = 5.0f; // the start value was read at To
    Tick(0.1f);
    EXPECT_EQ(trace, std::vector<std::string>{"start"});
    EXPECT_EQ(value, 5.0f);
    Tick(0.1f);
    EXPECT_EQ(value, 5.0f);
    Tick(0.1f); // the delay reaches -0.05 and the whole 0.1 s counts
    // Interpolation starts from the 0 read at To. Had the 5 been picked up as the start, the
    // result would be 4.6.
    EXPECT_NEAR(value, 0.1f, 1e-5f);
    EXPECT_NEAR(tween->Elapsed(), 0.1f, 1e-5f);
}

// Zero length must not lead to a division by the duration: one tick lands on the end value.
TEST_F(KelTweenTest, ZeroDurationAppliesTheEndValueOnItsFirstTick) {
    TweenValue(3.0f, 0.0f);
    Tick();
    EXPECT_EQ(value, 3.0f);
}

TEST_F(KelTweenTest, AtTimeScaleZeroOnlyUnscaledTweensMove) {
    Platform::Time::SetTimeScale(0.0f);
    float scaled = 0.0f;
    float unscaled = 0.0f;
    KelTweening::To([] { return 0.0f; }, [&](float aValue) { scaled = aValue; }, 1.0f, 0.5f);
    // SetUpdate(true) puts this tween on unscaled time, so three ticks of 0.1 out of 0.5 seconds
    // give 0.6 while the other stays at 0.
    KelTweening::To([] { return 0.0f; }, [&](float aValue) { unscaled = aValue; }, 1.0f, 0.5f)->SetUpdate(true);
    for (int i = 0; i < 3; ++i)
        Tick(0.1f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.6f, 1e-5f);
}

TEST_F(KelTweenTest, KillCallsNoCallbackUnlessAsked) {
    auto quiet = TweenValue(1.0f, 1.0f);
    quiet->OnComplete([&] { trace.push_back("quiet complete"); }).OnKill([&] { trace.push_back("quiet kill"); });
    auto loud = TweenValue(1.0f, 1.0f);
    loud->OnComplete([&] { trace.push_back("complete"); }).OnKill([&] { trace.push_back("kill"); });
    Tick();
    // A plain Kill drops the tween silently, while Kill(true) runs the complete callback and then
    // the kill callback, the same order as a natural end.
    quiet->Kill();
    loud->Kill(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"complete", "kill"}));
    // The local shared pointer keeps the tween object alive, so calling it after its release is
    // still valid.
    loud->Kill(true); // released: a second kill does nothing visible
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_EQ(KelTweening::Scenario().Count(), 0);
}

TEST_F(KelTweenTest, AnOvershootingCurveIsNotClamped) {
    // The middle key peaks at 1.5 halfway through. Five ticks of 0.1 land on it, and 10 * 1.5
    // gives 15, beyond the end value of 10.
    auto curve = std::make_shared<Platform::Curve>(std::vector<Platform::CurveKey>{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    TweenValue(10.0f, 1.0f)->SetEase(curve);
    for (int i = 0; i < 5; ++i)
        Tick(0.1f);
    EXPECT_NEAR(value, 15.0f, 1e-4f);
}

TEST_F(KelTweenTest, ABoundObjectDestroyedMidTweenEndsItWithAWarningAndNoWrite) {
    Platform::SceneObject& object = Platform::SceneObject::Create("X");
    auto tween = TweenValue(1.0f, 1.0f);
    tween->SetGameObject(&object).OnComplete([&] { trace.push_back("complete"); }).OnKill([&] { trace.push_back("kill"); });
    Tick();
    const float before = value;
    Platform::Destroy(&object);
    // The end of frame is run by hand so that the object is gone before the tween ticks again.
    Platform::SceneManager::RunEndOfFrame();
    // Opened only now, so the messages found below come from the next tick.
    Platform::ScopedLogCapture log;
    Tick();
    EXPECT_EQ(value, before);
    EXPECT_TRUE(log.Contains("Object `X` has been destroyed but tween trying to access!"));
    EXPECT_TRUE(log.Contains("KelTween"));
    // Losing the bound object still counts as an ending for the callbacks: both run, though the
    // end value is never written.
    EXPECT_EQ(trace, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(KelTweenTest, DeinitializeKillsOnlyFlaggedTweensAndCallsNothing) {
    float other = 0.0f;
    auto flagged = TweenValue(1.0f, 1.0f);
    // Only this tween carries the flag. It stays at the 0.1 of its first tick, while the other one
    // survives Deinitialize and reaches 0.2.
    flagged->SetKillOnDeinitialize(true).OnComplete([&] { trace.push_back("complete"); });
    KelTweening::To([] { return 0.0f; }, [&](float aValue) { other = aValue; }, 1.0f, 1.0f);
    Tick();
    KelEngine::Deinitialize();
    Tick();
    EXPECT_TRUE(trace.empty());
    EXPECT_NEAR(value, 0.1f, 1e-5f);
    EXPECT_NEAR(other, 0.2f, 1e-5f);
}

TEST_F(KelTweenTest, ACallbackKillingOtherTweensNeitherSkipsNorDoubleTicks) {
    // Made in order t0..t3; the walk ticks t3 first. t2 finishes this tick and its callback kills
    // t3 (already ticked) and t0 (not reached): t1 must still tick once, t0 never.
    std::vector<int> ticks(4, 0);
    // Holding the tweens here keeps the pointers used in the callback valid after a kill.
    std::vector<std::shared_ptr<KelTween>> tweens;
    for (int i = 0; i < 4; ++i) {
        // The setter counts ticks instead of storing a value. Tween 2 lasts 0.05 seconds, so a
        // single 0.1 tick finishes it.
        tweens.push_back(
            KelTweening::To([] { return 0.0f; }, [&ticks, i](float) { ++ticks[static_cast<size_t>(i)]; }, 1.0f, i == 2 ? 0.05f : 1.0f));
    }
    tweens[2]->OnComplete([&] {
        tweens[3]->Kill();
        tweens[0]->Kill();
    });
    Tick(0.1f);
    EXPECT_EQ(ticks, (std::vector<int>{0, 1, 1, 1}));
    Tick(0.1f);
    // Only t1 is left to move on the second tick, so its count alone rises.
    EXPECT_EQ(ticks, (std::vector<int>{0, 2, 1, 1}));
}

TEST_F(KelTweenTest, ATweenMadeInACallbackFirstTicksNextFrame) {
    std::shared_ptr<KelTween> second;
    TweenValue(1.0f, 0.05f)->OnComplete([&] { second = TweenValue(2.0f, 1.0f); });
    Tick(0.1f);
    ASSERT_TRUE(second);
    // Had the new tween ticked in the same frame, it would have moved value past 1.
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(second->IsStarted());
    Tick(0.1f);
    EXPECT_TRUE(second->IsStarted());
}

TEST_F(KelTweenTest, TypedTweensInterpolateTheirValues) {
    Platform::Vec3 position;
    Platform::Color color = Platform::Color::Black();
    Platform::Quat rotation = Platform::Quat::Identity();
    KelTweening::To([&] { return position; }, [&](const Platform::Vec3& aValue) { position = aValue; }, Platform::Vec3(2, 4, 6), 0.5f);
    KelTweening::To([&] { return color; }, [&](const Platform::Color& aValue) { color = aValue; }, Platform::Color(1, 1, 1, 1), 0.5f);
    const Platform::Quat target = Platform::Quat::Euler(0, 0, 90);
    KelTweening::To([&] { return rotation; }, [&](const Platform::Quat& aValue) { rotation = aValue; }, target, 0.5f);
    // Half the duration gives half the way: x is 1 of 2, z is 3 of 6, and 45 of the 90 degrees
    // remain.
    Tick(0.25f);
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(position.z, 3.0f, 1e-5f);
    EXPECT_NEAR(color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(Platform::Quat::Angle(rotation, target), 45.0f, 0.5f);
    Tick(0.25f);
    EXPECT_NEAR(Platform::Quat::Angle(rotation, target), 0.0f, 0.05f);
}

TEST_F(KelTweenTest, ToAlphaDropsTheTint) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Sprite");
    auto& sprite = object.AddComponent<Platform::SpriteRenderer>();
    sprite.SetColor(Platform::Color(1, 0, 0, 1));
    // Only the alpha is meant to be animated, but the colour is written as white with the new
    // alpha, so the red set above becomes (1, 1, 1, 0.5).
    TweenSpriteExtensions::ToAlpha(sprite, 0.5f, 0.2f);
    Tick(0.1f);
    Tick(0.1f);
    EXPECT_NEAR(sprite.color.r, 1.0f, 1e-5f);
    EXPECT_NEAR(sprite.color.g, 1.0f, 1e-5f);
    EXPECT_NEAR(sprite.color.b, 1.0f, 1e-5f);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-5f);
}

TEST_F(KelTweenTest, TransformShortcutsSetTheStartAndMoveTheirProperty) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Box");
    Platform::Transform& transform = object.GetTransform();
    TweenTransformExtensions::ToLocalPosition(transform, Platform::Vec3(0, 0, 0), Platform::Vec3(10, 0, 0), 1.0f);
    TweenTransformExtensions::ToScale(transform, Platform::Vec3(2, 2, 2), 1.0f);
    // The explicit start is applied by the call itself, before a tick. ToScale has no start
    // argument and begins at the current scale, so halfway from 1 to 2 it reads 1.5.
    EXPECT_EQ(transform.LocalPosition().x, 0.0f);
    Tick(0.25f);
    Tick(0.25f);
    EXPECT_NEAR(transform.LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(transform.LocalScale().x, 1.5f, 1e-4f);
}
