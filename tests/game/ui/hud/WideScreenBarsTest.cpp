#include <gtest/gtest.h>

#include "framework/effects/KelWideScreenFilter.h"
#include "framework/tweening/KelEase.h"
#include "game/core/scenarios/Menu.h"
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

    ingame->Animate(0.4f, 0.0f, 0.25f, KelEase::OutSine, true);
    EXPECT_FLOAT_EQ(filter->size, 0.6f);
    float previous = filter->size;
    int frames = 0;
    while (ingame->IsFilterEnabled() && frames < 60) {
        _harness->Step(1);
        ++frames;
        EXPECT_FLOAT_EQ(filter->size, ingame->Size()) << "frame " << frames;
        EXPECT_GE(filter->size, previous) << "frame " << frames;
        previous = filter->size;
    }
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 17);
    EXPECT_FLOAT_EQ(filter->size, 1.0f);
    EXPECT_FALSE(filter->IsEnabled()) << "aDisable switches the filter off at the end";

    ingame->Animate(0.0f, 0.4f, 0.25f, KelEase::InSine, false);
    EXPECT_TRUE(filter->IsEnabled());
    ingame->HideImmediately();
    EXPECT_FALSE(filter->IsEnabled());
    EXPECT_FLOAT_EQ(filter->size, 1.0f);
}

TEST(WideScreenControllers, AMissingFilterIsAssertedAndNothingBreaks) {
    Platform::TestHarness harness;
    Platform::SceneObject::Create("Main Camera");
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
    EXPECT_FLOAT_EQ(ingame.Size(), 1.0f);
    EXPECT_TRUE(ingame.IsFilterEnabled());
    ingame.RemovedFromEngine();
    ui.RemovedFromEngine();
}

} // namespace
} // namespace Vexmire::Testing
