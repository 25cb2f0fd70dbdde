/*
 * Checks the wrapper that holds the interstitial and the rewarded ad: what waking it sets up, what
 * its static accessors answer before that, and how it passes on pauses, consent and clicks. Waking
 * is the turning point, as it reads the settings and requests both ads. The tests then step time
 * for the loads to finish and compare the journal, the log and the ads' state.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/ads/AdWrapper.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneManager.h"
#include "tests/framework/ads/AdFixture.h"

namespace {

using Kelmont::Ads::AdWrapper;

using AdWrapperTest = AdsTest::AdFixture;

TEST_F(AdWrapperTest, WakingRequestsBothAdsWithTheSettingsIdsAndCopiesTheDelayRule) {
    SetBehaviour({});
    EXPECT_FALSE(AdWrapper::IsReady());
    Platform::ScopedLogCapture log;
    AdWrapper& wrapper = WakeWrapper();
    EXPECT_TRUE(AdWrapper::IsReady());
    EXPECT_EQ(AdWrapper::Current(), &wrapper);
    // The flag is what tells the loaded settings from the class defaults: the defaults have it
    // false, while the delay is 25 in both.
    EXPECT_TRUE(AdWrapper::IsUseDelayBetweenInterstitials()) << "the game's settings";
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 25.0f);
    const auto loads = Journal("Ads", "Load");
    ASSERT_EQ(loads.size(), 2u);
    // The interstitial is requested first, and the indexes below rely on that order.
    EXPECT_EQ(loads[0]->Field("format"), "Interstitial");
    EXPECT_EQ(loads[0]->Field("adUnitId"), wrapper.InterstitialKey());
    EXPECT_EQ(loads[1]->Field("format"), "Rewarded");
    EXPECT_EQ(loads[1]->Field("adUnitId"), wrapper.RewardedKey());
    EXPECT_EQ(wrapper.InterstitialKey(), "vexmire-interstitial");
    StepFor(1.0);
    EXPECT_EQ(log.Count("Video is Ready."), 2);
    EXPECT_TRUE(AdWrapper::Interstitial()->IsReady());
    EXPECT_TRUE(AdWrapper::Rewarded()->IsReady());
}

TEST_F(AdWrapperTest, BeforeItWokeTheAdsAreNoneAfterTheAssertion) {
    Platform::ScopedLogCapture log;
    // Each accessor gives null and logs its own message instead of creating the ad on demand.
    EXPECT_EQ(AdWrapper::Interstitial(), nullptr);
    EXPECT_EQ(AdWrapper::Rewarded(), nullptr);
    EXPECT_TRUE(log.Contains("Interstitial is not initialized!"));
    EXPECT_TRUE(log.Contains("Rewarded is not initialized!"));
}

TEST_F(AdWrapperTest, AMissingSettingsAssetLeavesTheClassDefaults) {
    // The root moves before the wake because waking reads the settings.
    Platform::Assets::SetRoot(::Testing::SourceDir() + "/tests/framework/ads"); // no Data/ad_settings here
    Platform::ScopedLogCapture log;
    WakeWrapper();
    EXPECT_TRUE(log.Contains("Can't load AdSettings!"));
    EXPECT_FALSE(AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 25.0f);
    EXPECT_FLOAT_EQ(AdWrapper::Settings().videoLengthSec, 5.0f);
    EXPECT_EQ(log.Count("Can't load AdSettings!"), 1) << "the defaults stand in from then on";
    // With no ad-unit ids the network refuses the loads, and the ads keep trying.
    StepFor(1.0);
    EXPECT_TRUE(log.Contains("Video load Failed. : No ad unit id"));
    EXPECT_FALSE(AdWrapper::Interstitial()->IsReady());
}

TEST_F(AdWrapperTest, TheApplicationsPauseAndResumeAreRaised) {
    SetBehaviour({});
    AdWrapper& wrapper = WakeWrapper();
    std::vector<bool> paused;
    wrapper.EventPaused.Add([&paused](bool aPaused) { paused.push_back(aPaused); });
    Platform::ScopedLogCapture log;
    // Set before the broadcasts, because the pause messages are expected in the log at this
    // verbosity.
    Kelmont::K::verbosity = Verbosity::Verbose;
    Platform::SceneManager::BroadcastAppPause(true);
    Platform::SceneManager::BroadcastAppPause(false);
    EXPECT_EQ(paused, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("Application Pause: True"));
    EXPECT_TRUE(log.Contains("Application Pause: False"));
}

TEST_F(AdWrapperTest, ConsentGoesToTheNetworkAndAdsAreRequestedEitherWay) {
    SetBehaviour({});
    // Consent is static and reaches the network even though no wrapper has woken yet.
    AdWrapper::SetUserConsent(false);
    EXPECT_FALSE(Platform::AdNetwork::Instance().UserConsent());
    WakeWrapper();
    // Refused consent does not hold back the requests: both ads are still asked for.
    EXPECT_EQ(Journal("Ads", "Load").size(), 2u);
    AdWrapper::SetUserConsent(true);
    EXPECT_TRUE(Platform::AdNetwork::Instance().UserConsent());
    EXPECT_EQ(Journal("Ads", "SetUserConsent").size(), 2u);
}

TEST_F(AdWrapperTest, AClickOnAPlayingAdReachesItsClickHandlers) {
    SetBehaviour({});
    WakeWrapper();
    StepFor(1.0);
    int clicks = 0;
    AdWrapper::Rewarded()->OnClick([&clicks] { ++clicks; }).Show("gold_chest");
    // This step lets the show begin, since the click below is aimed at the ad that is playing.
    _harness->Step();
    Platform::ScopedLogCapture log;
    Platform::AdNetwork::Instance().ClickShowing();
    // The click is checked only after another step, which gives it time to reach the handlers.
    _harness->Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("Video is Clicked."));
    const auto events = Journal("Analytics", "AdEvent");
    ASSERT_FALSE(events.empty());
    // The click is the latest event, so the last entry is read; the show's own event comes before
    // it.
    EXPECT_EQ(events.back()->Field("action"), "Clicked");
}

} // namespace
