/*
 * Drives the simulated ad network through loads, shows, early closes and failures on a hand-made
 * clock, with no real time passing. Rig owns the clock, the journal and the network; its Run calls
 * Update in small steps, and that is what makes loads finish and ads play on. Outcomes are checked
 * both from the ad's events, as a game would hear them, and from the journal, which also holds the
 * requests.
 */
#include <gtest/gtest.h>

#include "platform/core/LogSink.h"
#include "platform/services/AdNetwork.h"

using namespace Platform;

namespace {

struct Rig {
    Journal journal;
    // The network points at the journal above, which is declared first and so outlives it.
    AdNetwork ads{&journal};
    double now = 0.0;
    void Run(double aSeconds, double aStep = 0.1) {
        // The small slack absorbs rounding. Ten additions of 0.1 give 0.9999999999999999, and
        // without it Run(1.0) from zero would take an eleventh step.
        for (double end = now + aSeconds; now < end - 1e-9;) {
            now += aStep;
            ads.Update(now);
        }
    }
    // Gives the load one second of simulated time and returns null if no ad has come by then. The
    // callback writes to a local variable, so the load has to settle within that second.
    std::shared_ptr<Ad> LoadOne(AdFormat aFormat, const std::string& aUnit) {
        std::shared_ptr<Ad> loaded;
        ads.Load(
            aFormat, aUnit, [&](std::shared_ptr<Ad> aAd) { loaded = std::move(aAd); }, nullptr);
        Run(1.0);
        return loaded;
    }
};

} // namespace

TEST(AdNetwork, AnInterstitialIsLoadedShownImpressedAndDismissedInOrder) {
    Rig rig;
    auto ad = rig.LoadOne(AdFormat::Interstitial, "unit-i");
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> heard;
    ad->EventShown.Add([&] { heard.push_back("shown"); });
    ad->EventImpression.Add([&] { heard.push_back("impression"); });
    ad->EventDismissed.Add([&] { heard.push_back("dismissed"); });
    // Subscribed so that the comparison below would catch a reward, which an interstitial must not
    // give.
    ad->EventRewarded.Add([&](const AdReward&) { heard.push_back("rewarded"); });
    ad->Show();
    EXPECT_TRUE(ad->IsShowing());
    rig.Run(5.0);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(heard, (std::vector<std::string>{"shown", "impression", "dismissed"}));
    // Load and Show are the requests; Loaded and Shown are the network's answers to them.
    EXPECT_EQ(rig.journal.Names("Ads"), (std::vector<std::string>{"Load", "Loaded", "Show", "Shown", "Impression", "Dismissed"}));
    for (const JournalEntry* entry : rig.journal.Find("Ads")) {
        EXPECT_EQ(entry->Field("adUnitId"), "unit-i");
        EXPECT_EQ(entry->Field("format"), "Interstitial");
    }
}

TEST(AdNetwork, ARewardedAdPlayedToTheEndAddsItsRewardBeforeDismissal) {
    Rig rig;
    AdBehaviour behaviour;
    behaviour.units["unit-r"] = AdUnitBehaviour{};
    behaviour.units["unit-r"].rewardType = "Coins";
    behaviour.units["unit-r"].rewardAmount = 25;
    // Makes the network click the ad by itself, which puts the Clicked entry between Impression
    // and Rewarded below.
    behaviour.units["unit-r"].click = true;
    rig.ads.SetBehaviour(behaviour);
    auto ad = rig.LoadOne(AdFormat::Rewarded, "unit-r");
    ASSERT_NE(ad, nullptr);
    AdReward got;
    ad->EventRewarded.Add([&](const AdReward& aReward) { got = aReward; });
    ad->Show();
    rig.Run(5.0);
    EXPECT_EQ(got.type, "Coins");
    EXPECT_EQ(got.amount, 25.0);
    EXPECT_EQ(rig.journal.Names("Ads"),
              (std::vector<std::string>{"Load", "Loaded", "Show", "Shown", "Impression", "Clicked", "Rewarded", "Dismissed"}));
    // The amount is kept as a floating-point number, so 25 is journalled with a decimal.
    EXPECT_EQ(rig.journal.Find("Ads", "Rewarded")[0]->Field("amount"), "25.0");
}

TEST(AdNetwork, ARewardedAdClosedEarlyGrantsNothing) {
    Rig rig;
    auto ad = rig.LoadOne(AdFormat::Rewarded, "unit-r");
    bool rewarded = false;
    ad->EventRewarded.Add([&](const AdReward&) { rewarded = true; });
    ad->Show();
    rig.Run(1.0);
    EXPECT_EQ(rig.ads.ShowingAd(), ad);
    rig.ads.CloseShowing();
    // Runs well past the point where the ad would have ended, to show that its normal ending
    // neither pays the reward nor dismisses it a second time.
    rig.Run(5.0);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(rig.journal.Find("Ads", "Dismissed")[0]->Field("playedToEnd"), "false");
    EXPECT_EQ(rig.journal.Find("Ads", "Dismissed").size(), 1u);
}

TEST(AdNetwork, FailedLoadsAndShowsAreRecorded) {
    Rig rig;
    // The unit called flaky fails one load and then works. The other loads but cannot be shown,
    // and its delay is text where a number belongs, so it also shows that a faulty value does not
    // stop the unit from loading.
    rig.ads.SetBehaviour(AdBehaviour::FromJsonText(R"({"units": {"flaky": {"failLoads": 1, "failMessage": "Network error"},
                                                                 "broken": {"failShow": true, "loadDelay": "soon"}}})",
                                                   "ads.json"));
    std::string failure;
    rig.ads.Load(AdFormat::Interstitial, "flaky", nullptr, [&](const std::string& aMessage) { failure = aMessage; });
    rig.Run(1.0);
    EXPECT_EQ(failure, "Network error");
    EXPECT_EQ(rig.journal.Find("Ads", "FailedToLoad")[0]->Field("message"), "Network error");
    EXPECT_NE(rig.LoadOne(AdFormat::Interstitial, "flaky"), nullptr); // the second load works

    auto ad = rig.LoadOne(AdFormat::Interstitial, "broken");
    ASSERT_NE(ad, nullptr);
    std::string showFailure;
    ad->EventFailedToShow.Add([&](const std::string& aMessage) { showFailure = aMessage; });
    ad->Show();
    rig.Run(0.2);
    EXPECT_FALSE(showFailure.empty());
    EXPECT_EQ(rig.journal.Find("Ads", "FailedToShow").size(), 1u);
    // A failed show takes the place of Shown; the two never stand together for one attempt.
    EXPECT_TRUE(rig.journal.Find("Ads", "Shown").empty());
}

TEST(AdNetwork, ConsentIsRecordedAndADestroyedAdStaysSilent) {
    Rig rig;
    rig.ads.SetUserConsent(true);
    EXPECT_TRUE(rig.ads.UserConsent());
    EXPECT_EQ(rig.journal.Find("Ads", "SetUserConsent")[0]->Field("consent"), "true");
    auto ad = rig.LoadOne(AdFormat::Interstitial, "unit");
    int events = 0;
    ad->EventDismissed.Add([&] { ++events; });
    ad->Show();
    // Destroyed before any update could play it. The five seconds that follow would have brought
    // an ordinary ad to its dismissal, so a silent handler means the events were really cut off.
    ad->Destroy();
    rig.Run(5.0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(rig.ads.ShowingAd(), nullptr);
}

// A negative length and a text where a boolean belongs are each refused on their own, with a
// warning that names the key.
TEST(AdBehaviour, FaultyValuesKeepDefaultsWithAWarning) {
    ScopedLogCapture log;
    const auto behaviour = AdBehaviour::FromJsonText(R"({"defaults": {"length": -1, "click": "yes"}})", "ads.json");
    // Compared with a default-built object and not with a number, so changing the default does not
    // break the test.
    EXPECT_EQ(behaviour.defaults.length, AdUnitBehaviour{}.length);
    EXPECT_FALSE(behaviour.defaults.click);
    EXPECT_TRUE(log.Contains("`length`"));
    EXPECT_TRUE(log.Contains("`click`"));
}
