/*
 * Exercises the confirm popup through its controller: countdown, button layout, show and hide
 * timing, and who listens while it is up. The engine runs the controllers here, so stepping frames
 * is enough and no test calls Execute. Tests act on the controller and then read the view, while
 * two counters record the apply and cancel events. Frames of 1/64 s add up exactly in floating
 * point, which lets the countdown be checked to the frame.
 */
#include <gtest/gtest.h>

#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/PopupController.h"
#include "game/ui/hud/PopupView.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

// The game's confirm popup in a Menu scenario with the gamepad navigator; 1/64 s frames.
class PopupTest : public UITest::UIFixture {
protected:
    // The controller and its view are borrowed from the engine's Menu scenario, so they are plain
    // pointers that the fixture does not free. The counters are hooked up here, before any test
    // shows the popup.
    void SetUp() override {
        UITest::UIFixture::SetUp();
        Kelmont::KelEngine::Add<Menu>(1).Create<GamepadController>().Create<PopupController>();
        popup = Kelmont::KelEngine::Get<Menu>()->Get<PopupController>();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->View(), nullptr);
        view = popup->View();
        popup->EventApply.Add([this] { ++applied; });
        popup->EventCancel.Add([this] { ++cancelled; });
    }
    [[nodiscard]] std::string Timer() const { return view->lblTimer->GetText(); }

    PopupController* popup = nullptr;
    PopupView* view = nullptr;
    int applied = 0;
    int cancelled = 0;
};

TEST_F(PopupTest, TheCountdownWritesWholeSecondsAFrameAfterEachSecondAndCancelsOnceAtZero) {
    popup->SetDescription("Keep?").EnableTimer(true).Show();
    EXPECT_EQ(Timer(), "20 sec");
    EXPECT_EQ(view->lblDescription->GetText(), "Keep?");
    // The comparison is strict: 64 frames make exactly 1 s, which is not enough, and the 65th
    // frame triggers the write.
    Step(64); // exactly 1 s: not more than 1 s since the last write
    EXPECT_EQ(Timer(), "20 sec");
    Step(1);
    EXPECT_EQ(Timer(), "19 sec");
    EXPECT_EQ(cancelled, 0);
    // This brings the total to 65 + 1214 = 1279 frames, one short of 20 s (1280). The two steps
    // after it end at 1281.
    Step(19 * 64 - 2);
    EXPECT_EQ(cancelled, 0);
    Step(2); // 20 s and a frame
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(view->IsWaiting());
    Step(200);
    EXPECT_EQ(cancelled, 1) << "once per show";
    EXPECT_EQ(applied, 0);
}

TEST_F(PopupTest, TheTimerTextRoundsHalvesToEven) {
    struct Case {
        float seconds;
        const char* text;
    };
    // An exact half goes to the even neighbour, so 19.5 gives 20 but 18.5 gives 18. 18.51 is past
    // the half and rounds up to 19.
    for (const Case c : {Case{19.5f, "20 sec"}, Case{18.5f, "18 sec"}, Case{18.51f, "19 sec"}, Case{0.4f, "0 sec"}, Case{20.0f, "20 sec"}})
        EXPECT_EQ(view->TimerText(c.seconds), c.text) << c.seconds;
    popup->SetTimerFormat("{0} s left");
    EXPECT_EQ(view->TimerText(3.0f), "3 s left");
}

TEST_F(PopupTest, WithTheCountdownOffItWaitsAndStillWritesTheLabel) {
    popup->SetTimerFormat("{0} sec").EnableTimer(false).Show();
    EXPECT_EQ(Timer(), "20 sec");
    EXPECT_FALSE(view->lblTimer->GetSceneObject().IsActiveSelf()) << "the label is hidden";
    // 25 s is longer than the 20 s countdown, so a timer that was still running would have
    // cancelled by now.
    Step(25 * 64);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(view->IsWaiting());
    EXPECT_TRUE(view->Active());
}

TEST_F(PopupTest, TheButtonsAreCentredWithTheIntervalBetweenThem) {
    // The game's popup: an accept button 200 wide and a cancel button 160 wide, 100 apart.
    view->btnAccept->GetTransform().SetLocalPosition(Platform::Vec3(7, -90, 3));
    popup->Show();
    // Show does not place the buttons itself. The layout is done in the first frame after it.
    EXPECT_FALSE(view->IsAdjusted());
    Step();
    EXPECT_TRUE(view->IsAdjusted());
    // The group is 200 + 100 + 160 = 460 wide and so spans -230 to 230. The accept button's centre
    // is -230 + 100 = -130 and the cancel button's is 230 - 80 = 150.
    EXPECT_FLOAT_EQ(view->btnAccept->GetTransform().LocalPosition().x, -130.0f);
    EXPECT_FLOAT_EQ(view->btnCancel->GetTransform().LocalPosition().x, 150.0f);
    EXPECT_FLOAT_EQ(view->btnAccept->GetTransform().LocalPosition().y, -90.0f) << "y and z are kept";
    EXPECT_FLOAT_EQ(view->btnAccept->GetTransform().LocalPosition().z, 3.0f);
}

TEST_F(PopupTest, AHideRightAfterShowWaitsForTheShowAnimation) {
    popup->Show();
    Step(1); // 0.016 s
    popup->Hide();
    EXPECT_TRUE(view->Active());
    EXPECT_FALSE(view->IsVisible());
    // Past 0.05 s the show animation starts; the waiting hide follows it.
    EXPECT_LE(FramesUntil([this] { return view->IsVisible(); }), 3);
    EXPECT_LE(FramesUntil([this] { return !view->IsVisible(); }), 2);
    // A 0.25 s fade takes 16 frames, so the limit of 20 leaves a little slack.
    const int frames = FramesUntil([this] { return !view->Active(); });
    EXPECT_LE(frames, 20) << "the 0.25 s fade ends it";
}

TEST_F(PopupTest, ShowTwiceListensOnceAndTheNavigatorHoldsItsTableWhileShown) {
    popup->Show();
    // If the second Show added its handlers again, one click on Accept would be counted twice
    // below.
    popup->Show();
    EXPECT_TRUE(popup->HasHandlers());
    GamepadController* gamepad = Kelmont::KelEngine::Get<Menu>()->Get<GamepadController>();
    EXPECT_EQ(gamepad->RegisteredView(), view->GamepadHelper());
    ASSERT_NE(view->GamepadHelper()->Current(), nullptr);
    EXPECT_EQ(view->GamepadHelper()->Current()->name, "Accept");
    Step(10);
    view->btnAccept->OnClick();
    EXPECT_EQ(applied, 1);
    // The cancel click still counts after the accept click, so a click alone does not end the
    // listening. Hide does.
    view->btnCancel->OnClick();
    EXPECT_EQ(cancelled, 1);
    popup->Hide();
    EXPECT_EQ(gamepad->RegisteredView(), nullptr);
    view->btnAccept->OnClick();
    EXPECT_EQ(applied, 1) << "a hidden popup is not listened to";
}

} // namespace
} // namespace Vexmire
