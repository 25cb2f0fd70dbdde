/*
 * Checks the feedback effects over time: vignette flashes and pulses, the time scale, and the fade
 * of the colour lookup. The vignette manager is advanced by hand and writes its colour to the
 * post-processing component, where the tests read it. The time scale and lookup fades run as
 * tweens, so they need Frame, which steps the platform and then the engine. Engine and time scale
 * are shared state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/core/KelEngine.h"
#include "framework/tweening/KelTweening.h"
#include "game/core/feedback/LutEffectService.h"
#include "game/core/feedback/LutManager.h"
#include "game/core/feedback/TimeScaleService.h"
#include "game/core/feedback/VignetteManager.h"
#include "game/core/feedback/VignetteService.h"
#include "platform/core/Time.h"
#include "platform/assets/Assets.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

using namespace Vexmire;
using Platform::Color;
using Platform::SceneObject;

namespace {

// In red the three colours are 0, 1 and 0.5, so that channel alone tells how far a blend has gone.
const Color kRest(0.0f, 0.0f, 0.0f, 0.2f);
const Color kDanger(1.0f, 0.0f, 0.0f, 1.0f);
const Color kPulse(0.5f, 0.0f, 0.0f, 0.8f);

// A camera-like object with post-processing and the two managers, frames stepped at 0.1 s.
class FeedbackTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // Clears whatever engine state an earlier test left before a new harness is built.
        Kelmont::KelEngine::Shutdown();
        Platform::HarnessOptions options;
        options.frameSeconds = 0.1;
        options.dataRoot = Testing::SourceDir() + "/data";
        _harness = std::make_unique<Platform::TestHarness>(options);
        Kelmont::Tweening::KelTweening::ResetPreset();
        SceneObject& camera = SceneObject::Create("Main Camera");
        // The object stays inactive while its components are added and coloured, and is activated
        // as the last step, so the managers start with their siblings and colours in place.
        camera.SetActive(false);
        post = &camera.AddComponent<Platform::PostProcessing>();
        lut = &camera.AddComponent<LutManager>();
        vignette = &camera.AddComponent<VignetteManager>();
        vignette->defaultColor = kRest;
        vignette->dangerColor = kDanger;
        vignette->pulseColor = kPulse;
        // Disabled so that stepping the platform does not advance it as well, which would upset
        // the exact step counts.
        vignette->SetEnabled(false); // the tests advance it by hand
        camera.SetActive(true);
    }
    // The engine goes first, while the platform it works with still exists. The time scale is put
    // back because a test may leave it changed, and the harness is dropped last.
    void TearDown() override {
        Kelmont::KelEngine::Shutdown();
        Platform::Time::SetTimeScale(1.0f);
        _harness.reset();
    }
    // One frame: the platform's, then the engine's (tweens).
    void Frame(int aCount = 1) {
        for (int i = 0; i < aCount; ++i) {
            _harness->Step(1);
            Kelmont::KelEngine::Execute();
        }
    }

    std::unique_ptr<Platform::TestHarness> _harness;
    Platform::PostProcessing* post = nullptr;
    LutManager* lut = nullptr;
    VignetteManager* vignette = nullptr;
};

} // namespace

// Steps of 1/8 s keep every sum exact, so the frames where things turn are known.
constexpr float kStep = 0.125f;

// The blend rises for half the duration: after three steps, 0.375 / 0.5 gives a red of 0.75, and
// the fourth reaches 1. The flash turns round on the step after the half is reached, not on it.
TEST_F(FeedbackTest, AFlashPeaksAtHalfItsDurationAndEndsAtItsFromColor) {
    vignette->Flash(kRest, kDanger, 1.0f);
    for (int i = 0; i < 3; ++i)
        vignette->Advance(kStep);
    EXPECT_LT(post->vignetteColor.r, 1.0f);
    vignette->Advance(kStep); // 0.5 s
    EXPECT_EQ(post->vignetteColor, kDanger);
    // Counts the four steps already taken; the limit of 30 keeps a flash that does not end from
    // hanging the test.
    int frames = 4;
    while (vignette->IsFlash() && frames < 30) {
        vignette->Advance(kStep);
        ++frames;
    }
    EXPECT_EQ(frames, 10); // up to 0.625 s, back down to 0
    EXPECT_EQ(post->vignetteColor, kRest);
}

TEST_F(FeedbackTest, ASecondFlashRestartsFromItsFromColor) {
    vignette->Flash(kRest, kDanger, 1.0f);
    vignette->Advance(0.375f);
    vignette->Flash(kRest, kDanger, 1.0f);
    vignette->Advance(kStep);
    // One step after the restart gives 0.125 / 0.5 = 0.25. Had the second flash carried on from
    // 0.375 s, the red would be at its full 1.
    EXPECT_FLOAT_EQ(post->vignetteColor.r, 0.25f);
}

TEST_F(FeedbackTest, AFlashDuringAPulseMakesThePulseWaitItsBeatDelay) {
    vignette->beatDelay = 0.5f;
    vignette->Pulse(false, kRest, kPulse, 0.5f);
    vignette->Advance(kStep);
    EXPECT_EQ(vignette->BeatsPlayed(), 0);
    vignette->Flash(kRest, kDanger, 0.25f);
    while (vignette->IsFlash())
        vignette->Advance(kStep);
    // The flash leaves the pulse as if a full round of beats had been played, which puts it at the
    // start of its pause.
    EXPECT_EQ(vignette->BeatsPlayed(), vignette->beatCount);
    EXPECT_FLOAT_EQ(vignette->PauseLeft(), 0.5f);
    // Four steps of 0.125 s use up the pause of 0.5 s. The last of them sets the beat count back
    // to 0, and the next step starts a new beat.
    for (int i = 0; i < 4; ++i) {
        vignette->Advance(kStep);
        EXPECT_EQ(post->vignetteColor, kRest) << i; // the pause leaves the colour alone
    }
    EXPECT_EQ(vignette->BeatsPlayed(), 0);
    vignette->Advance(kStep);
    EXPECT_GT(post->vignetteColor.r, kRest.r); // beating again
}

TEST_F(FeedbackTest, APulseKeepsItsBeatUnlessForcedAndStopPulseRestsTheColor) {
    vignette->Pulse(false, kRest, kPulse, 0.5f);
    int frames = 0;
    while (vignette->BeatsPlayed() == 0 && frames < 30) {
        vignette->Advance(kStep);
        ++frames;
    }
    // A beat of 0.5 s climbs to 0.375 s, one step past its half of 0.25, and needs three more
    // steps to get back to 0.
    EXPECT_EQ(frames, 6);
    // Without force, a running pulse keeps its count, so repeated requests do not restart the
    // beat; the forced call below does.
    vignette->Pulse(false, kRest, kPulse, 0.5f);
    EXPECT_EQ(vignette->BeatsPlayed(), 1);
    vignette->Pulse(true, kRest, kPulse, 0.5f);
    EXPECT_EQ(vignette->BeatsPlayed(), 0);
    vignette->Advance(kStep);
    vignette->StopPulse();
    EXPECT_FALSE(vignette->IsPulse());
    EXPECT_EQ(post->vignetteColor, kRest);
}

TEST_F(FeedbackTest, StopPulseDuringAFlashJumpsToTheRestingColourThenTheFlashRunsOut) {
    VignetteService service;
    service.vignetteManager = vignette;
    service.Pulse(0.4f);
    service.Flash(0.4f);
    // A quarter of the way through the flash, when its colour is well away from rest.
    vignette->Advance(0.1f);
    service.StopPulse();
    EXPECT_EQ(post->vignetteColor, kRest);
    vignette->Advance(0.1f);
    // The colour leaves rest again, which shows that stopping the pulse did not end the flash or
    // its clock.
    EXPECT_GT(post->vignetteColor.r, 0.0f);
    while (vignette->IsFlash())
        vignette->Advance(0.1f);
    EXPECT_EQ(post->vignetteColor, kRest);
}

TEST_F(FeedbackTest, TimeScaleEasesOutWhenSlowingAndInWhenSpeedingUpOnUnscaledTime) {
    TimeScaleService service;
    service.SetTimeScale(0.0f);
    EXPECT_EQ(service.Ease(), Kelmont::Tweening::KelEase::OutSine);
    Frame(2); // 0.2 s of the 0.5 s
    // 0.2 s of 0.5 s is a progress of 0.4, and sin(36°) is about 0.588. Going from 1 to 0, the
    // scale is then about 0.412.
    const float outSine = 1.0f - std::sin(0.4f * static_cast<float>(M_PI) / 2.0f);
    EXPECT_NEAR(Platform::Time::TimeScale(), outSine, 1e-3f);
    // Four more frames make 0.6 s, past the end of the fade, so the scale has settled on its
    // target.
    Frame(4);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);

    service.SetTimeScale(1.0f);
    EXPECT_EQ(service.Ease(), Kelmont::Tweening::KelEase::InSine);
    Frame(2); // runs although the game's time stands still
    // Now the scale rises from 0: 1 - cos(36°) is about 0.191, a slower start than the other curve
    // would give.
    const float inSine = 1.0f - std::cos(0.4f * static_cast<float>(M_PI) / 2.0f);
    EXPECT_NEAR(Platform::Time::TimeScale(), inSine, 1e-3f);
    Frame(4);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    service.SetTimeScale(1.0f);
    EXPECT_EQ(service.Ease(), Kelmont::Tweening::KelEase::OutSine); // equal targets ease out
}

TEST_F(FeedbackTest, LutSetPicksTheFirstStripOfTheIdAndAnimateFadesTheAmount) {
    auto strip = Platform::Assets::Load<Platform::Texture2D>("Textures/Luts/MoviePast");
    ASSERT_NE(strip, nullptr);
    lut->items = {{LutId::MoviePast, strip}};
    LutEffectService service;
    service.lutManager = lut;
    // No strip is listed for this id, so the lookup texture stays empty.
    service.Set(LutId::Ombrin);
    EXPECT_EQ(post->lookupTexture, nullptr);
    // Set returns the service, so choosing the strip and starting its fade can be written as one
    // call.
    service.Set(LutId::MoviePast).Animate(1.0f, 0.3f);
    EXPECT_EQ(post->lookupTexture, strip);
    // Five frames are 0.5 s, enough for the fade of 0.3 s to finish.
    Frame(5);
    EXPECT_FLOAT_EQ(post->lookupAmount, 1.0f);
}

TEST_F(FeedbackTest, ALutCallbackRunsOnceForItsOwnFadeAndNeverForALaterOne) {
    LutEffectService service;
    service.lutManager = lut;
    int completed = 0;
    service.Animate(1.0f, 0.2f).OnComplete([&] { ++completed; });
    Frame(4);
    EXPECT_EQ(completed, 1);
    // Runs on after the fade has ended, to show that the callback is not repeated.
    Frame(4);
    EXPECT_EQ(completed, 1);

    int killed = 0;
    service.Animate(0.0f, 0.5f).OnComplete([&] { ++killed; });
    // Stops at 0.2 s of 0.5 s, so the fade is still running when the next one replaces it.
    Frame(2);
    service.Animate(1.0f, 0.2f); // kills the fade the callback was stored for
    Frame(5);
    EXPECT_FLOAT_EQ(post->lookupAmount, 1.0f);
    // The second fade completed, yet the callback stored for the first did not run: it goes with
    // its own fade and is not passed on.
    EXPECT_EQ(killed, 0);
}
