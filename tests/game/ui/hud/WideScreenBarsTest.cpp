/*
 * Runs the wide-screen bar controllers and the blur controller frame by frame and checks what they
 * write into the components on the cameras. Most tests boot to the lobby first, because the filter
 * and post-processing components sit on cameras the boot sets up; two plain tests use a bare
 * harness to show a controller that finds no component. Animate takes bar amounts, while the
 * filter's size is what the bars leave free, 1 minus the amount, so 1 means no bars. Tweens
 * advance with the harness's steps, so a check placed before a step sees the start value and a
 * later one the progress or the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/effects/KelWideScreenFilter.h"
#include "framework/tweening/KelEase.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/hud/BlurController.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessing.h"
#include "game/ui/hud/IngameWideScreenController.h"
#include "game/ui/hud/WideScreenController.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/game/core/boot/BootFixture.h"

namespace Vexmire::Testing {
namespace {

using Kelmont::Filters::KelWideScreenFilter;
using Kelmont::Tweening::KelEase;

TEST_F(BootFixture, TheLobbyShowsTheInGameBarsOnTheMainCameraFilter) {
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    ASSERT_NE(menu, nullptr);
    auto* ingame = menu->Get<IngameWideScreenController>();
    auto* ui = menu->Get<WideScreenController>();
    ASSERT_NE(ingame, nullptr);
    ASSERT_NE(ui, nullptr);
    KelWideScreenFilter* gameFilter = ingame->Filter();
    KelWideScreenFilter* uiFilter = ui->Filter();
    ASSERT_NE(gameFilter, nullptr);
    ASSERT_NE(uiFilter, nullptr);
    EXPECT_EQ(gameFilter->GetSceneObject().GetName(), "Main Camera");
    EXPECT_EQ(uiFilter->GetSceneObject().GetName(), "UI Camera");
    // The boot's Animate(0, 0.4, 0.25, InSine) has ended: bars at 0.4, still on.
    EXPECT_TRUE(gameFilter->IsEnabled());
    // The size is the free share of the screen: 1 - 0.4 = 0.6.
    EXPECT_FLOAT_EQ(gameFilter->size, 0.6f);
    // The transition cover drives the UI bars; the filter mirrors its controller.
    EXPECT_EQ(uiFilter->IsEnabled(), ui->IsFilterEnabled());
    EXPECT_FLOAT_EQ(uiFilter->size, ui->Size());
}

TEST_F(BootFixture, TheFilterSizeFollowsAnimateFrameByFrame) {
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    auto* ingame = Kelmont::KelEngine::Get<Menu>()->Get<IngameWideScreenController>();
    KelWideScreenFilter* filter = ingame->Filter();
    ASSERT_NE(filter, nullptr);

    // The bars go from 0.4 to none, so the size climbs from 0.6 to 1. Animate writes the start
    // value itself, which is why the next check needs no step before it.
    ingame->Animate(0.4f, 0.0f, 0.25f, KelEase::OutSine, true);
    EXPECT_FLOAT_EQ(filter->size, 0.6f);
    float previous = filter->size;
    int frames = 0;
    // The cap of 60 frames ends the loop even if the filter were to stay on.
    while (ingame->IsFilterEnabled() && frames < 60) {
        _harness->Step(1);
        ++frames;
        EXPECT_FLOAT_EQ(filter->size, ingame->Size()) << "frame " << frames;
        // An ease from 0.4 down to 0 does not turn back, so the size may stay equal between two
        // frames but must not fall.
        EXPECT_GE(filter->size, previous) << "frame " << frames;
        previous = filter->size;
    }
    // 0.25 s at 60 frames a second is 15 frames; the range leaves room for the starting frame and
    // for rounding.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 17);
    EXPECT_FLOAT_EQ(filter->size, 1.0f);
    EXPECT_FALSE(filter->IsEnabled()) << "aDisable switches the filter off at the end";

    // The filter was just switched off by the last run, so this also shows that Animate switches
    // it on again at once. HideImmediately then sets both switch and size without waiting for a
    // frame.
    ingame->Animate(0.0f, 0.4f, 0.25f, KelEase::InSine, false);
    EXPECT_TRUE(filter->IsEnabled());
    ingame->HideImmediately();
    EXPECT_FALSE(filter->IsEnabled());
    EXPECT_FLOAT_EQ(filter->size, 1.0f);
}

TEST(WideScreenControllers, AMissingFilterIsAssertedAndNothingBreaks) {
    Platform::TestHarness harness;
    Platform::SceneObject::Create("Main Camera");
    // The capture has to exist before AddedToEngine, where the search for the filter takes place
    // and its failure is logged. The main camera made here carries no filter, and no UI camera is
    // made.
    Platform::ScopedLogCapture log;
    IngameWideScreenController ingame;
    ingame.AddedToEngine();
    WideScreenController ui;
    ui.AddedToEngine();
    EXPECT_EQ(log.Count("Can't find KelWideScreenFilter on the MainCamera!"), 1);
    EXPECT_EQ(log.Count("Can't find KelWideScreenFilter on the UI camera!"), 1);
    EXPECT_EQ(ingame.Filter(), nullptr);
    // Without a filter the controller still keeps its own size and state.
    ingame.Animate(0.0f, 0.4f, 0.25f, KelEase::InSine);
    // No frame has passed, so the size is that of the start value: 1 - 0 = 1.
    EXPECT_FLOAT_EQ(ingame.Size(), 1.0f);
    EXPECT_TRUE(ingame.IsFilterEnabled());
    // Both controllers are local objects that were not handed to the engine, so the test pairs
    // AddedToEngine with RemovedFromEngine by hand while the harness still lives.
    ingame.RemovedFromEngine();
    ui.RemovedFromEngine();
}

TEST_F(BootFixture, BarsEndAtTheirTargetAndHideImmediatelyDoesNotStopTheTween) {
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    auto* ingame = Kelmont::KelEngine::Get<Menu>()->Get<IngameWideScreenController>();
    KelWideScreenFilter* filter = ingame->Filter();
    ASSERT_NE(filter, nullptr);
    // The first three fields go into Animate as bar amounts and the disable flag; size and on are
    // the filter's expected state once the tween has ended.
    struct Case {
        float from;
        float to;
        bool disable;
        float size;
        bool on;
    };
    // The second and third cases differ in the disable flag alone, so reaching zero bars does not
    // switch the filter off by itself. The last one closes the bars fully and disables: the size
    // stays at its target of 0 and is not put back to 1.
    for (const Case& c : {Case{0.0f, 0.4f, false, 0.6f, true}, Case{0.4f, 0.0f, false, 1.0f, true}, Case{0.4f, 0.0f, true, 1.0f, false},
                          Case{0.0f, 1.0f, true, 0.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        ingame->Animate(c.from, c.to, 0.25f, KelEase::InSine, c.disable);
        EXPECT_FLOAT_EQ(filter->size, 1.0f - c.from);
        // 20 frames are about 0.33 s, enough for the 0.25 s tween to finish.
        _harness->Step(20);
        EXPECT_FLOAT_EQ(filter->size, c.size);
        EXPECT_EQ(filter->IsEnabled(), c.on);
    }

    // HideImmediately while bars come in: gone at once, but the tween writes on and switches the
    // filter back on at its target.
    ingame->Animate(0.0f, 0.4f, 0.25f, KelEase::InSine, false);
    _harness->Step(5);
    ingame->HideImmediately();
    EXPECT_FALSE(filter->IsEnabled());
    EXPECT_FLOAT_EQ(filter->size, 1.0f);
    // Eight frames in, the tween is about half-way through its time, so the size has already left
    // 1 again on its way to 0.6.
    _harness->Step(3);
    EXPECT_LT(filter->size, 1.0f) << "the running tween still writes the size";
    _harness->Step(20);
    EXPECT_TRUE(filter->IsEnabled());
    EXPECT_FLOAT_EQ(filter->size, 0.6f);
    ingame->HideImmediately();
}

TEST_F(BootFixture, AKilledAnimationsCallbacksRunWithTheNextOne) {
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    auto* ingame = Kelmont::KelEngine::Get<Menu>()->Get<IngameWideScreenController>();
    ASSERT_NE(ingame->Filter(), nullptr);
    int started = 0;
    int completed = 0;
    // The first animation is replaced before its first frame: its start never ran.
    ingame->OnStart([&] { ++started; }).OnComplete([&] { ++completed; }).Animate(0.0f, 0.4f, 0.25f, KelEase::InSine, false);
    // This call passes no callbacks, so a later count of 1 can come only from those given to the
    // animation it replaces.
    ingame->Animate(0.4f, 0.0f, 0.25f, KelEase::OutSine, false);
    EXPECT_EQ(started, 0);
    _harness->Step(5);
    EXPECT_EQ(started, 1) << "the kept start callback runs with the next animation";
    EXPECT_EQ(completed, 0);
    // Killed half-way: its completion waits for the next animation's end.
    ingame->Animate(0.0f, 0.4f, 0.25f, KelEase::InSine, false);
    _harness->Step(5);
    EXPECT_EQ(completed, 0);
    _harness->Step(20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(started, 1) << "each callback runs at most once";
    // Both callbacks have been used up by now, so one more full run must leave the count at 1.
    ingame->Animate(0.4f, 0.0f, 0.25f, KelEase::OutSine, true);
    _harness->Step(20);
    EXPECT_EQ(completed, 1);
}

TEST_F(BootFixture, BlurShowsItsOverrideOnceAndHideLeavesTheBlurSwitchedAsItWas) {
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    auto* blur = Kelmont::KelEngine::Get<Menu>()->Get<BlurController>();
    ASSERT_NE(blur, nullptr);
    Platform::PostProcessing* post = blur->Target();
    ASSERT_NE(post, nullptr) << "the camera manager's camera carries the post-processing";
    CameraManager* cameras = blur->cameraManager.get();
    ASSERT_NE(cameras, nullptr);
    // Comparing addresses proves that the component sits on the very object of the manager's
    // camera, not on another one with like settings.
    EXPECT_EQ(&post->GetSceneObject(), &cameras->Camera()->GetSceneObject());

    // The argument replaces the usual amount for this show. The blur is eased in, so the amount
    // still reads 0 until frames pass.
    blur->Show(0.75f);
    EXPECT_FLOAT_EQ(blur->Amount(), 0.0f);
    _harness->Step(20);
    EXPECT_FLOAT_EQ(blur->Amount(), 0.75f);
    // The component's value is in pixels, so the amount is scaled by PixelsPerAmount before it is
    // written.
    EXPECT_FLOAT_EQ(post->blurAmount, 0.75f * BlurController::PixelsPerAmount);
    blur->Show();
    _harness->Step(20);
    EXPECT_FLOAT_EQ(blur->Amount(), 0.25f) << "the override lasts one show";

    // Both starting states are needed: a Hide that simply disabled the component would pass with
    // false and fail with true.
    for (bool enabled : {false, true}) {
        post->SetEnabled(enabled);
        blur->Show();
        _harness->Step(20);
        blur->Hide();
        _harness->Step(20);
        EXPECT_FLOAT_EQ(blur->Amount(), 0.0f);
        EXPECT_FLOAT_EQ(post->blurAmount, 0.0f);
        EXPECT_EQ(post->IsEnabled(), enabled);
    }
}

TEST(BlurControllerWithoutCamera, CountsItsAmountAndTouchesNothing) {
    Platform::TestHarness harness;
    Platform::ScopedLogCapture log;
    BlurController blur;
    // Nothing was booted here, so the controller finds no camera to take the post-processing from.
    blur.AddedToEngine();
    EXPECT_EQ(blur.Target(), nullptr);
    EXPECT_EQ(log.Count("No post-processing on the game camera"), 1);
    // No result is checked after these calls; the test fails if one of them uses the missing
    // target and crashes. The duration of 0 covers an animation that has no time to run.
    blur.Animate(0.0f, 0.5f, 0.0f, KelEase::Linear);
    blur.Show(0.75f);
    blur.Hide();
    blur.RemovedFromEngine();
}

} // namespace
} // namespace Vexmire::Testing
