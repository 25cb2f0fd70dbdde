/*
 * Runs the rewarded ad against a simulated ad unit and checks what the game is told about a show.
 * A test sets the unit's behaviour, wakes the wrapper, steps time until the ad has loaded, shows
 * it and steps past its end. Outcomes gather in one shared list, so the order of events and
 * callbacks is checked along with their presence. The journal supplies the analytics and network
 * records, whose times give the expected durations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/ads/AdWrapper.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneManager.h"
#include "tests/framework/ads/AdFixture.h"

namespace {

using Kelmont::Ads::AdWrapper;
using Kelmont::Ads::IAdRewarded;

class AdRewardedTest : public AdsTest::AdFixture {
protected:
    // A woken wrapper whose rewarded ad has loaded; ads play aLength seconds.
    IAdRewarded& LoadedRewarded(bool aReward, double aLength = 2.0) {
        // The behaviour is set before the wake because waking already requests the ads.
        Platform::AdUnitBehaviour unit;
        unit.reward = aReward;
        unit.length = aLength;
        unit.rewardType = "Coins";
        SetBehaviour(unit);
        WakeWrapper();
        StepFor(1.0);
        IAdRewarded* rewarded = AdWrapper::Rewarded();
        EXPECT_TRUE(rewarded != nullptr && rewarded->IsReady());
        return *rewarded;
    }
    // Records the outcome events and callbacks in order, and HasReward inside the closed callback.
    void Follow(IAdRewarded& aAd) {
        // The handlers capture this fixture, so they must not run after the test has ended.
        aAd.EventSuccess().Add([this] { order.push_back("EventSuccess"); });
        aAd.EventFailure().Add([this] { order.push_back("EventFailure"); });
        aAd.EventClosed().Add([this] { order.push_back("EventClosed"); });
        aAd.ClearCallbacks()
            .OnSuccess([this] { order.push_back("OnSuccess"); })
            .OnFailure([this] { order.push_back("OnFailure"); })
            .OnClosed([this, &aAd] {
                order.push_back("OnClosed");
                // Read inside the callback because that is the value the game sees on closing; a
                // read after the show could not prove it was set by then.
                rewardWhenClosed = aAd.HasReward();
            });
    }

    // Milliseconds from the network's shown notification to its dismissal, less aPaused seconds.
    static std::string PlayedMilliseconds(double aPaused = 0.0) {
        const auto shown = Journal("Ads", "Shown");
        const auto dismissed = Journal("Ads", "Dismissed");
        // "none" equals no duration, so a missing notification fails the comparison instead of
        // indexing an empty list.
        if (shown.empty() || dismissed.empty())
            return "none";
        // Shown at 1.0 and dismissed at 5.0 with 2 seconds paused gives (5.0 - 1.0 - 2.0) * 1000,
        // so "2000". Rounding absorbs floating-point error, since the result is compared as text.
        return std::to_string(std::llround((dismissed[0]->time - shown[0]->time - aPaused) * 1000.0));
    }

    std::vector<std::string> order;
    bool rewardWhenClosed = false;
};

TEST_F(AdRewardedTest, WithItsRewardSuccessComesBeforeClosed) {
    IAdRewarded& rewarded = LoadedRewarded(true);
    Follow(rewarded);
    Platform::ScopedLogCapture log;
    rewarded.Show(Kelmont::Ads::AdPlace::GoldChest);
    // Three seconds outlast the default 2-second ad, so it has closed before the checks.
    StepFor(3.0);
    EXPECT_EQ(order, (std::vector<std::string>{"EventSuccess", "OnSuccess", "EventClosed", "OnClosed"}));
    EXPECT_TRUE(rewardWhenClosed);
    EXPECT_EQ(rewarded.ShownQuantity(), 1);
    EXPECT_TRUE(log.Contains("Show on `gold_chest`."));
    EXPECT_TRUE(log.Contains("Video is Started."));
    EXPECT_TRUE(log.Contains("Got Reward: Coins."));
    EXPECT_TRUE(log.Contains("Dismissed."));
    // The ad events: the show with the timer's duration, then the reward.
    const auto events = Journal("Analytics", "AdEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Field("action"), "Show");
    EXPECT_EQ(events[0]->Field("adType"), "RewardedVideo");
    EXPECT_EQ(events[0]->Field("placement"), "gold_chest");
    // Compared with the network's own times instead of a fixed 2000, so the length of a step does
    // not matter.
    EXPECT_EQ(events[0]->Field("duration"), PlayedMilliseconds());
    EXPECT_EQ(events[1]->Field("action"), "RewardReceived");
    EXPECT_TRUE(rewarded.IsReady() || !Journal("Ads", "Load").empty()) << "it reloads";
}

TEST_F(AdRewardedTest, WithoutItsRewardFailureComesBeforeClosed) {
    IAdRewarded& rewarded = LoadedRewarded(false);
    Follow(rewarded);
    rewarded.Show("revive");
    StepFor(3.0);
    EXPECT_EQ(order, (std::vector<std::string>{"EventFailure", "OnFailure", "EventClosed", "OnClosed"}));
    EXPECT_FALSE(rewardWhenClosed);
    EXPECT_TRUE(Journal("Analytics", "AdEvent").size() == 1u) << "a show, no reward";
}

TEST_F(AdRewardedTest, ANewShowClearsTheRewardBeforeTheAdPlays) {
    IAdRewarded& rewarded = LoadedRewarded(true);
    rewarded.Show("gold_chest");
    StepFor(3.0);
    // The reward must be there first, or the check after the second show would prove nothing.
    ASSERT_TRUE(rewarded.HasReward());
    rewarded.Show("gold_chest");
    // No step lies between the show and this check, so the flag has to be cleared within Show
    // itself.
    EXPECT_FALSE(rewarded.HasReward());
}

TEST_F(AdRewardedTest, AnApplicationPauseWhileItPlaysPausesItsTimer) {
    // Four seconds keep the ad playing through both the pause at 1 second and the resume at 3; the
    // last steps reach 5 seconds, past its end.
    IAdRewarded& rewarded = LoadedRewarded(true, 4.0);
    std::vector<bool> paused;
    AdWrapper::Current()->EventPaused.Add([&paused](bool aPaused) { paused.push_back(aPaused); });
    rewarded.Show("gold_chest");
    StepFor(1.0);
    Platform::SceneManager::BroadcastAppPause(true);
    StepFor(2.0);
    Platform::SceneManager::BroadcastAppPause(false);
    StepFor(2.0);
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
    ASSERT_EQ(Journal("Analytics", "PauseTimer").size(), 1u);
    EXPECT_EQ(Journal("Analytics", "PauseTimer")[0]->Field("key"), "gold_chest");
    ASSERT_EQ(Journal("Analytics", "ResumeTimer").size(), 1u);
    const auto stops = Journal("Analytics", "StopTimer");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]->Field("milliseconds"), PlayedMilliseconds(2.0)) << "2 s of the play were paused";
    // Once closed it no longer follows the pause.
    Platform::SceneManager::BroadcastAppPause(true);
    EXPECT_EQ(Journal("Analytics", "PauseTimer").size(), 1u);
}

TEST_F(AdRewardedTest, AFailedShowIsAFailureThatCloses) {
    Platform::AdUnitBehaviour unit;
    unit.failShow = true;
    SetBehaviour(unit);
    WakeWrapper();
    StepFor(1.0);
    IAdRewarded& rewarded = *AdWrapper::Rewarded();
    Follow(rewarded);
    Platform::ScopedLogCapture log;
    rewarded.Show("revive");
    _harness->Step();
    EXPECT_EQ(order, (std::vector<std::string>{"EventFailure", "OnFailure", "EventClosed", "OnClosed"}));
    // A show that fails still counts as shown.
    EXPECT_EQ(rewarded.ShownQuantity(), 1);
    EXPECT_TRUE(log.Contains("Video show failed."));
}

TEST_F(AdRewardedTest, AHiddenRewardedAdIsNeverReady) {
    SetBehaviour({});
    WakeWrapper(false, true);
    StepFor(1.0);
    EXPECT_FALSE(AdWrapper::Rewarded()->IsReady());
    // The interstitial being ready proves that one second was enough to load, so the rewarded ad
    // is not merely late.
    EXPECT_TRUE(AdWrapper::Interstitial()->IsReady());
}

} // namespace
