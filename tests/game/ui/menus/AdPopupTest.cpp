/*
 * Plays advertisements by invoking the wrapper's opened and closed events by hand and follows the
 * notice that listens to them: it shows, counts the video length down and hides when the ad
 * closes. The time scale stays at 0, so a countdown that moves at all must run on unscaled time.
 * Frames of 1/64 s add up without rounding error, which lets the tests stop exactly on a full
 * second and then one frame past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/ads/AdWrapper.h"
#include "framework/core/KelEngine.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/menus/AdPopupController.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

using Kelmont::Ads::AdWrapper;

// The ad notice as a test adds it: to the Menu scenario after the ad wrapper woke, over the real
// view data, with the game frozen (an advertisement holds the time scale at 0). Frames last 1/64 s.
class AdPopupTest : public UITest::UIFixture {
protected:
    // The wrapper has to be there before the controller is created, since the controller looks for
    // it then; the last test shows the result of the other order. A fatal assertion in here makes
    // the test framework skip the test body, so the tests can use controller and view without
    // checking them again.
    void SetUp() override {
        UITest::UIFixture::SetUp();
        Platform::Time::SetTimeScale(0.0f);
        Platform::SceneObject::Create("Ads").AddComponent<AdWrapper>();
        Kelmont::KelEngine::Add<Menu>(1).Create<AdPopupController>();
        controller = Kelmont::KelEngine::Get<Menu>()->Get<AdPopupController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(controller->View(), nullptr) << "the view data loads";
        view = controller->View();
    }
    std::string Timer() const { return view->lblTimer->GetText(); }

    // Set by SetUp and not owned here. Tests that remove the controller do not touch either
    // pointer afterwards.
    AdPopupController* controller = nullptr;
    AdPopupView* view = nullptr;
};

TEST_F(AdPopupTest, TheCountdownShowsWholeSecondsRefreshedOnlyPastEachFullSecond) {
    EXPECT_FALSE(view->Active());
    // The length must be set before the opened event, because the count starts from it at that
    // moment.
    AdWrapper::Settings().videoLengthSec = 5.0f;
    AdWrapper::Interstitial()->EventOpened().Invoke();
    EXPECT_TRUE(view->Active());
    EXPECT_EQ(view->lblDescription->GetText(), "Ad Interstitial");
    EXPECT_EQ(Timer(), "5 sec");
    Step(64); // exactly 1 s: not more than a second yet
    EXPECT_EQ(Timer(), "5 sec");
    // 65 frames are 1.016 s, which leaves 3.984 s, shown as 4.
    Step(1);
    EXPECT_EQ(Timer(), "4 sec");
    Step(64);
    EXPECT_EQ(Timer(), "4 sec") << "each refresh waits for more than a full second after the last";
    Step(1);
    EXPECT_EQ(Timer(), "3 sec");
    // The fill is the share of the length still left, here about 2.97 / 5 = 0.594.
    EXPECT_NEAR(view->sprFill->fillAmount, view->TimeLeft() / 5.0f, 1e-5f);
}

TEST_F(AdPopupTest, AHalfSecondLengthRoundsToTheEvenSecond) {
    // Two lengths are needed to tell the rounding: 2.5 gives 2 and 3.5 gives 4, while rounding
    // halves up would give 3 and 4.
    AdWrapper::Settings().videoLengthSec = 2.5f;
    AdWrapper::Rewarded()->EventOpened().Invoke();
    EXPECT_EQ(view->lblDescription->GetText(), "Ad Rewarded");
    EXPECT_EQ(Timer(), "2 sec");
    AdWrapper::Settings().videoLengthSec = 3.5f;
    // A second opened event without a close in between starts the count over with the new length.
    AdWrapper::Rewarded()->EventOpened().Invoke();
    EXPECT_EQ(Timer(), "4 sec");
}

TEST_F(AdPopupTest, TheEndOfTheCountdownIsRaisedOnceAndThePopupStaysUntilTheAdCloses) {
    AdWrapper::Settings().videoLengthSec = 1.0f;
    int closes = 0;
    view->EventClose.Add([&closes] { ++closes; });
    AdWrapper::Interstitial()->EventOpened().Invoke();
    // 64 frames use up exactly 1 s. Reaching zero is enough to end the count, whereas the label
    // waits until a second has been passed.
    Step(64);
    EXPECT_EQ(closes, 1);
    EXPECT_LE(view->sprFill->fillAmount, 0.0f);
    EXPECT_FALSE(view->IsCounting());
    Step(100);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(view->Active());

    AdWrapper::Interstitial()->EventClosed().Invoke();
    Step(40); // the hide slides out in 0.5 s
    EXPECT_FALSE(view->Active());
}

TEST_F(AdPopupTest, AnEarlyCloseHidesAndTheNextOpenCountsFromTheStart) {
    AdWrapper::Settings().videoLengthSec = 5.0f;
    AdWrapper::Rewarded()->EventOpened().Invoke();
    Step(10); // visible from the 4th frame
    AdWrapper::Rewarded()->EventClosed().Invoke();
    Step(40);
    EXPECT_FALSE(view->Active());
    AdWrapper::Interstitial()->EventOpened().Invoke();
    // The earlier count had stopped near 4.84 s, so a full 5 shows that it is not resumed. The two
    // ad kinds share the one notice.
    EXPECT_FLOAT_EQ(view->TimeLeft(), 5.0f);
    EXPECT_EQ(Timer(), "5 sec");
    EXPECT_TRUE(view->IsCounting());
}

TEST_F(AdPopupTest, ARemovedNoticeHearsNoMoreAdvertisements) {
    Kelmont::KelEngine::Get<Menu>()->Remove(static_cast<Kelmont::ISystem&>(*controller));
    Step();
    AdWrapper::Interstitial()->EventOpened().Invoke(); // must not reach the removed controller
    // Empty listener lists show that the controller unsubscribed, not merely that it ignored the
    // call.
    EXPECT_TRUE(AdWrapper::Interstitial()->EventOpened().Empty());
    EXPECT_TRUE(AdWrapper::Rewarded()->EventClosed().Empty());
}

TEST_F(AdPopupTest, WithoutAWokenWrapperTheNoticeFollowsNothingAndSaysSo) {
    // The fixture's controller must go first, so that the new one is created after the reset and
    // meets a wrapper that has not woken.
    Kelmont::KelEngine::Get<Menu>()->Remove(static_cast<Kelmont::ISystem&>(*controller));
    Step();
    AdWrapper::Reset();
    Platform::ScopedLogCapture log;
    Kelmont::KelEngine::Get<Menu>()->Create<AdPopupController>();
    EXPECT_TRUE(log.Contains("The ad wrapper has not woken"));
    // The controller stops at the missing wrapper and does not go on to ask for the interstitial,
    // so this second message stays out.
    EXPECT_FALSE(log.Contains("Interstitial is not initialized!"));
}

} // namespace
} // namespace Vexmire
