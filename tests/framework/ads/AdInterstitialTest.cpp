#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/ads/AdWrapper.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "tests/framework/ads/AdFixture.h"

namespace {

using Kelmont::Ads::AdWrapper;
using Kelmont::Ads::IAdInterstitial;

// Callers set the network's behaviour before LoadedInterstitial, because that wakes the wrapper
// and steps through the first load.
class AdInterstitialTest : public AdsTest::AdFixture {
protected:
    // A wrapper whose interstitial has loaded; the delay rule on with aDelay seconds.
    IAdInterstitial& LoadedInterstitial(float aDelay = 25.0f) {
        AdWrapper::Settings().isUseDelayBetweenInterstitials = true;
        AdWrapper::Settings().delayBetweenInterstitials = aDelay;
        WakeWrapper();
        IAdInterstitial* interstitial = AdWrapper::Interstitial();
        EXPECT_NE(interstitial, nullptr);
        // The returned interstitial has already used one second of the clock, so tests go on with
        // StepTo and absolute times.
        StepFor(1.0);
        return *interstitial;
    }
};

TEST_F(AdInterstitialTest, AfterACloseItWaitsStrictlyLongerThanTheDelay) {
    Platform::AdUnitBehaviour unit;
    unit.length = 3.0;
    SetBehaviour(unit);
    IAdInterstitial& interstitial = LoadedInterstitial(25.0f);
    EXPECT_TRUE(interstitial.IsReady()) << "never shown: ready once loaded";
    EXPECT_FLOAT_EQ(interstitial.LastInterstitialTime(), -1.0f);
    // Shown at 97 s, the ad plays 3 s and closes at now = 100 s.
    StepTo(97.0);
    int closed = 0;
    interstitial.ClearCallbacks().OnClosed([&closed] { ++closed; }).Show(Kelmont::Ads::AdPlace::PauseRestart);
    StepTo(100.0);
    // One more frame lets the close be delivered, yet the recorded time must be 100.0 and not
    // 100.125.
    _harness->Step();
    ASSERT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(interstitial.LastInterstitialTime(), 100.0f);
    EXPECT_EQ(interstitial.ShownQuantity(), 1);
    // 125.0 - 100.0 is exactly 25.0, with no rounding because frames are 1/8 s. The comparison is
    // strict, so this frame is still refused and the next one, at 25.125 s, is accepted.
    StepTo(125.0);
    EXPECT_DOUBLE_EQ(Platform::Time::Realtime(), 125.0);
    {
        Platform::ScopedLogCapture log;
        // IsReady itself writes the line checked below, so the verbosity is raised before the
        // call.
        Kelmont::K::verbosity = Verbosity::Verbose;
        EXPECT_FALSE(interstitial.IsReady()) << "25.0 s is not past the delay";
        EXPECT_TRUE(log.Contains("Inter is not available yet. Time since last showing 25.00 sec."));
    }
    _harness->Step();
    EXPECT_TRUE(interstitial.IsReady()) << "ready just after";
    // The show went to the analytics service with the network's name and the placement.
    const auto shows = Journal("Analytics", "AdEvent");
    ASSERT_FALSE(shows.empty());
    EXPECT_EQ(shows[0]->Field("action"), "Show");
    EXPECT_EQ(shows[0]->Field("adType"), "Interstitial");
    EXPECT_EQ(shows[0]->Field("placement"), "pause_restart");
    EXPECT_FALSE(shows[0]->Field("sdkName").empty());
}

TEST_F(AdInterstitialTest, WithoutTheDelayRuleItIsReadyAsSoonAsItReloaded) {
    SetBehaviour({});
    AdWrapper::Settings().isUseDelayBetweenInterstitials = false;
    WakeWrapper();
    IAdInterstitial& interstitial = *AdWrapper::Interstitial();
    EXPECT_FALSE(interstitial.IsReady()) << "still loading";
    StepFor(1.0);
    ASSERT_TRUE(interstitial.IsReady());
    interstitial.Show("lobby_play");
    // Four seconds cover the ad's play, its close and the next load; with the rule on, a 25 s
    // delay would still be running.
    StepFor(4.0);
    EXPECT_EQ(interstitial.ShownQuantity(), 1);
    EXPECT_TRUE(interstitial.IsReady());
}

TEST_F(AdInterstitialTest, AFailedShowCountsAsShownRunsTheClosedCallbackAndRestartsTheWindow) {
    Platform::AdUnitBehaviour unit;
    unit.failShow = true;
    SetBehaviour(unit);
    IAdInterstitial& interstitial = LoadedInterstitial(25.0f);
    StepTo(50.0);
    int closed = 0, opened = 0;
    interstitial.EventOpened().Add([&opened] { ++opened; });
    Platform::ScopedLogCapture log;
    interstitial.ClearCallbacks().OnClosed([&closed] { ++closed; }).Show("debriefing_restart");
    _harness->Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(interstitial.ShownQuantity(), 1);
    // The failure may arrive a frame after the show, so the tolerance is a little over one frame
    // of 0.125 s.
    EXPECT_NEAR(interstitial.LastInterstitialTime(), 50.0f, 0.2f);
    EXPECT_TRUE(log.Contains("Video show Failed."));
    EXPECT_TRUE(log.Contains("Closed."));
    StepFor(1.0);
    // About 1 s has passed since the failure at about 50 s, so the 25 s delay runs until about 75
    // s.
    EXPECT_FALSE(interstitial.IsReady()) << "reloaded, but inside the new window";
    const auto events = Journal("Analytics", "AdEvent");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()->Field("action"), "FailedShow");
}

TEST_F(AdInterstitialTest, AShowWhileNotReadyShowsNothingAndCallsNothing) {
    SetBehaviour({});
    WakeWrapper();
    IAdInterstitial& interstitial = *AdWrapper::Interstitial();
    int calls = 0;
    Platform::ScopedLogCapture log;
    // No frame is stepped between waking and this call, so the ad is still loading.
    interstitial.OnClosed([&calls] { ++calls; }).OnOpened([&calls] { ++calls; }).Show("revive");
    // Long enough for the load to finish: a refused show must not be kept and played later.
    StepFor(5.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("Show on `revive` place."));
    EXPECT_TRUE(log.Contains("Video not available yet."));
    EXPECT_TRUE(Journal("Ads", "Show").empty());
}

// Failed loads reload after 2, 4, 8, 16, 32, 64 and again 64 s of game time.
TEST_F(AdInterstitialTest, FailedLoadsBackOffExponentiallyInGameTime) {
    Platform::AdUnitBehaviour unit;
    unit.alwaysFailLoad = true;
    unit.loadDelay = 0.5;
    SetBehaviour(unit);
    Platform::ScopedLogCapture log;
    WakeWrapper();
    // The seven waits add up to 190 s and the seven loads before them to 3.5 s, so the eighth load
    // starts at about 193.5 s. Its own wait of 64 s ends well after 200 s.
    StepFor(200.0);
    const std::vector<double> waits = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < waits.size(); ++i) {
        const std::string line =
            "Wait for reload (" + std::to_string(static_cast<int>(waits[i])) + ".00sec). Attempt: " + std::to_string(i + 1);
        // The attempt number tells the two 64 s waits apart; each line appears once for the
        // interstitial and once for the rewarded ad.
        EXPECT_EQ(log.Count(line), 2) << line << " (both ads)";
    }
    // The interstitial's loads: each one 0.5 s of loading plus the wait after the one before.
    std::vector<double> loads;
    for (const Platform::JournalEntry* entry : Journal("Ads", "Load")) {
        // Both ads load on the same schedule, so without this filter the gaps between neighbouring
        // entries would mix the two.
        if (entry->Field("format") == "Interstitial")
            loads.push_back(entry->time);
    }
    // Seven gaps need eight loads, and the loop below reads loads[i + 1].
    ASSERT_GE(loads.size(), waits.size() + 1);
    // For i = 2 the gap is 0.5 + 8 = 8.5 s. A reload can only start on a frame, hence one frame of
    // tolerance.
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(loads[i + 1] - loads[i], 0.5 + waits[i], kFrame + 1e-6) << "after attempt " << i + 1;
    EXPECT_TRUE(log.Contains("Video load Failed. vexmire-interstitial: No fill"));
    EXPECT_FALSE(AdWrapper::Interstitial()->IsReady());
}

TEST_F(AdInterstitialTest, TheBackOffStandsStillWhileTheTimeScaleIsZero) {
    Platform::AdUnitBehaviour unit;
    unit.failLoads = 1; // the first load of each unit fails, the next succeeds
    SetBehaviour(unit);
    WakeWrapper();
    StepFor(1.0); // the failure arrived; the 2 s wait begins
    Platform::Time::SetTimeScale(0.0f);
    // StepFor counts real time, which runs on at time scale zero; 30 s would be ample for the 2 s
    // wait if it used that clock.
    StepFor(30.0);
    EXPECT_EQ(Journal("Ads", "Load").size(), 2u) << "no reload while the game stands still";
    EXPECT_FALSE(AdWrapper::Interstitial()->IsReady());
    Platform::Time::SetTimeScale(1.0f);
    // At most 2 s of the wait are left, and the rest covers the second load. Two first loads and
    // two reloads make four.
    StepFor(3.0);
    EXPECT_EQ(Journal("Ads", "Load").size(), 4u);
    EXPECT_TRUE(AdWrapper::Interstitial()->IsReady());
}

TEST_F(AdInterstitialTest, AHiddenInterstitialIsNeverReadyAndItsPlacementsGoStraightOn) {
    SetBehaviour({});
    WakeWrapper(true, false);
    StepFor(1.0);
    IAdInterstitial& interstitial = *AdWrapper::Interstitial();
    // The second stepped above lets both ads load, as the "Loaded" count confirms, so this refusal
    // comes from the hide flag and not from a pending load.
    EXPECT_FALSE(interstitial.IsReady());
    EXPECT_TRUE(AdWrapper::Rewarded()->IsReady()) << "only the interstitial is hidden";
    EXPECT_EQ(Journal("Ads", "Loaded").size(), 2u) << "it still loads";
}

TEST_F(AdInterstitialTest, ARemoteDelayAppliesOnlyWithTheDelayRule) {
    for (const bool rule : {true, false}) {
        // Both passes run in one fixture, so the wrapper's static state is reset before the
        // settings are changed; the second pass again expects a shown count of 1.
        AdWrapper::Reset();
        SetBehaviour({});
        AdWrapper::Settings().isUseDelayBetweenInterstitials = rule;
        WakeWrapper();
        AdWrapper::SetDelayBetweenInterstitials(60.0f); // what the remote "ad_delay" 60 sets
        StepFor(1.0);
        IAdInterstitial& interstitial = *AdWrapper::Interstitial();
        interstitial.Show("debriefeing_continue");
        StepFor(4.0); // played and closed, the next one loaded
        ASSERT_EQ(interstitial.ShownQuantity(), 1);
        const float closedAt = interstitial.LastInterstitialTime();
        // With the rule, 59.5 s is inside the 60 s delay and 60.5 s is past it; the half-second
        // margins are wider than a frame. Without the rule it is ready at both moments.
        StepTo(closedAt + 59.5);
        EXPECT_EQ(interstitial.IsReady(), !rule) << "rule " << rule;
        StepTo(closedAt + 60.5);
        EXPECT_TRUE(interstitial.IsReady()) << "rule " << rule;
    }
}

} // namespace
