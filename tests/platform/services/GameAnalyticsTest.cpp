/*
 * Checks that the analytics and metrics services turn calls into journal entries with the right
 * fields, and that their timed parts follow the clock they are given. No entry leaves the process:
 * the journal stands in for the backend, and the tests search it by service and event name. Update
 * takes an absolute time in seconds, not a step, and timers, delayed answers and remote values all
 * move on from it.
 */
#include <gtest/gtest.h>

#include "platform/core/LogSink.h"
#include "platform/services/GameAnalytics.h"

using namespace Platform;

TEST(GameAnalytics, DesignProgressionAndAdEventsCarryTheirFields) {
    ScopedLogCapture log;
    Journal journal;
    GameAnalytics analytics(&journal);
    analytics.NewDesignEvent("Early");
    // An event sent before Initialize is journalled as dropped and is not kept for later, which is
    // why only two design events are found below.
    EXPECT_EQ(journal.Names("Analytics"), (std::vector<std::string>{"Dropped"}));
    analytics.Initialize();
    analytics.NewDesignEvent("Achievement:nameKillZombies");
    analytics.NewDesignEvent("Score", 2.5f);
    analytics.NewProgressionEvent(ProgressionStatus::Start, "chapter_1", "level_3", "progress");
    // The explicit 0 matters: a score of zero must be recorded, while the Start event above, given
    // no score, must have no such field at all.
    analytics.NewProgressionEvent(ProgressionStatus::Complete, "chapter_1", "level_3", "progress", 0);
    analytics.NewAdEvent(AdAction::Show, AdType::RewardedVideo, "stand-in", "revive", 3000);

    const auto design = journal.Find("Analytics", "DesignEvent");
    ASSERT_EQ(design.size(), 2u);
    EXPECT_EQ(design[0]->Field("eventId"), "Achievement:nameKillZombies");
    EXPECT_FALSE(design[0]->HasField("value"));
    // Without a value the field is absent, as for the first event; with one it is written as text.
    EXPECT_EQ(design[1]->Field("value"), "2.5");
    const auto progression = journal.Find("Analytics", "ProgressionEvent");
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_EQ(progression[0]->Field("status"), "Start");
    EXPECT_EQ(progression[0]->Field("progression02"), "level_3");
    EXPECT_FALSE(progression[0]->HasField("score"));
    EXPECT_EQ(progression[1]->Field("score"), "0");
    const auto ad = journal.Find("Analytics", "AdEvent");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0]->Field("action"), "Show");
    EXPECT_EQ(ad[0]->Field("adType"), "RewardedVideo");
    EXPECT_EQ(ad[0]->Field("placement"), "revive");
    EXPECT_EQ(ad[0]->Field("duration"), "3000");
}

// A timer adds up its running stretches: 10 to 11 is one second, the pause from 11 to 20 counts
// for nothing, and 20 to 20.5 adds half a second, which makes 1500 milliseconds.
TEST(GameAnalytics, AdTimersCountOnlyWhileRunning) {
    Journal journal;
    GameAnalytics analytics(&journal);
    analytics.Update(10.0);
    analytics.StartTimer("revive");
    analytics.Update(11.0);
    analytics.PauseTimer("revive");
    analytics.Update(20.0);
    analytics.ResumeTimer("revive");
    analytics.Update(20.5);
    EXPECT_EQ(analytics.StopTimer("revive"), 1500);
    // Stopping ends the timer, so a second stop finds nothing to measure and gives 0.
    EXPECT_EQ(analytics.StopTimer("revive"), 0);
    EXPECT_EQ(journal.Find("Analytics", "StopTimer")[0]->Field("milliseconds"), "1500");
}

TEST(GameAnalytics, TrackingAuthorisationAnswersOnceWithTheConfiguredAnswer) {
    Journal journal;
    GameAnalytics analytics(&journal);
    // One analytics object serves all four answers, so each round also shows that a new behaviour
    // replaces the last and that a new request is answered afresh.
    for (const char* answer : {"NotDetermined", "Restricted", "Denied", "Authorized"}) {
        // The answer is spliced into the JSON text, and the same word must come back through
        // ToString at the end of the round.
        analytics.SetBehaviour(AnalyticsBehaviour::FromJsonText(
            std::string(R"({"trackingAuthorization": ")") + answer + R"(", "authorizationDelay": 0.2})", "a.json"));
        int answers = 0;
        std::string heard;
        analytics.RequestTrackingAuthorization([&](TrackingAuthorization aAnswer) {
            ++answers;
            heard = std::string(ToString(aAnswer));
        });
        // Half of the 0.2 second delay, so the answer must not have come yet. The journal's time
        // serves as the current clock reading.
        analytics.Update(journal.Time() + 0.1);
        EXPECT_EQ(answers, 0);
        // Several updates after the answer is due, to show that the callback is not called again
        // on later ones.
        for (int i = 0; i < 5; ++i)
            analytics.Update(100.0 * (i + 1) + journal.Entries().size());
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(heard, answer);
    }
}

TEST(GameAnalytics, RemoteValuesBecomeReadyThenUpdated) {
    Journal journal;
    GameAnalytics analytics(&journal);
    analytics.SetBehaviour(
        AnalyticsBehaviour::FromJsonText(R"({"remoteConfig": {"readyDelay": 1.0, "values": {"ad_delay": "30", "chapter_2": 1},
                                                                 "updates": [{"after": 2.0, "values": {"ad_delay": "45"}}]}})",
                                         "remote.json"));
    int updates = 0;
    // Subscribed before Initialize so that the first arrival of the values is counted too.
    analytics.EventRemoteConfigsUpdated.Add([&] { ++updates; });
    analytics.Initialize();
    analytics.Update(0.5);
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    // Until the values are ready the caller's fallback is returned, even though the key is
    // configured.
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("ad_delay", "x"), "x");
    // Exactly at the delay, so the limit itself counts as ready.
    analytics.Update(1.0);
    EXPECT_TRUE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("ad_delay"), "30");
    // Configured as the number 1 but read as text, like every remote value here.
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("chapter_2"), "1");
    // The first set of values raises the update event as well, not only later changes.
    EXPECT_EQ(updates, 1);
    analytics.Update(3.0);
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("ad_delay"), "45");
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(journal.Names("Analytics"),
              (std::vector<std::string>{"Initialize", "RemoteConfigsReady", "RemoteConfigsUpdated", "RemoteConfigsUpdated"}));
    // The update named only ad_delay, so chapter_2 keeps its earlier value: updates are merged in
    // and do not replace the whole set.
    EXPECT_EQ(analytics.GetRemoteConfigsContentAsString(), R"({"ad_delay":"45","chapter_2":"1"})");
}

// Slots run from 1 to 3. A number outside them is refused with a warning and leaves no journal
// entry, hence two entries for three calls.
TEST(GameAnalytics, ThreeCustomDimensionsAndNoFourth) {
    ScopedLogCapture log;
    Journal journal;
    GameAnalytics analytics(&journal);
    analytics.SetCustomDimension(1, "classic");
    analytics.SetCustomDimension(3, "touch");
    analytics.SetCustomDimension(4, "nope");
    EXPECT_EQ(analytics.CustomDimension(1), "classic");
    EXPECT_EQ(analytics.CustomDimension(3), "touch");
    EXPECT_EQ(journal.Find("Analytics", "SetCustomDimension").size(), 2u);
    EXPECT_TRUE(log.Contains("custom dimension 4"));
}

TEST(Metrics, EventsCarryTheirNameAndParameters) {
    Journal journal;
    Metrics metrics(&journal);
    metrics.ReportEvent("FirstLaunch");
    metrics.ReportEvent("LevelCompleted", {{"level", "3"}, {"score", "120"}});
    const auto events = journal.Find("Metrics", "Event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Field("name"), "FirstLaunch");
    // Parameters are journalled under a prefix, so a parameter called name could not overwrite the
    // event's own name.
    EXPECT_EQ(events[1]->Field("param.level"), "3");
    EXPECT_EQ(events[1]->Field("param.score"), "120");
}
