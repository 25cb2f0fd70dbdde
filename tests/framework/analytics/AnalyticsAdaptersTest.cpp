/*
 * Drives the two analytics adapters against simulated platform services and checks what reaches
 * those services. Calls on an adapter end up as entries in the shared journal, as custom
 * dimensions, as log lines or as the advertising consent, and the tests read them back from there.
 * An adapter has to be initialized before it passes anything on, so most tests call Initialize
 * first and two of them also probe the time before it. The journal is one instance for the whole
 * process and is emptied before each test, so the counts belong to that test alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/analytics/GameEventsAdapter.h"
#include "framework/analytics/MetricsAdapter.h"
#include "framework/log/K.h"
#include "platform/core/LogSink.h"
#include "platform/device/Device.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/Journal.h"
#include "tests/support/FreshStateTest.h"

using namespace Kelmont::Analytics;

namespace {

class AnalyticsAdaptersTest : public Testing::FreshStateTest {
protected:
    void SetUp() override { Platform::Journal::Instance().Clear(); }
    // Collects the event ids in the order in which they were journaled, so a comparison checks the
    // order of the calls as well as their text.
    static std::vector<std::string> DesignIds() {
        std::vector<std::string> ids;
        for (const Platform::JournalEntry* entry : Platform::Journal::Instance().Find("Analytics", "DesignEvent"))
            ids.push_back(entry->Field("eventId"));
        return ids;
    }
};

const EventId kFirstLaunch{"FirstLaunch", 0};
const EventId kLevelCompleted{"LevelCompleted", 2};

TEST_F(AnalyticsAdaptersTest, DesignEventIdsGluePairsAndJoinThemByColons) {
    GameEventsAdapter adapter;
    adapter.Initialize();
    ASSERT_TRUE(adapter.IsReady());
    adapter.Track(kFirstLaunch);
    adapter.Track(kLevelCompleted, "level", 5);
    adapter.Track(kLevelCompleted, PropertyList{{"level", "3"}, {"score", "1.5"}});
    // An empty list is not the same as no list: the colon after the name is still written, giving
    // "LevelCompleted:", while Track with the id alone gives the bare name.
    adapter.Track(kLevelCompleted, PropertyList{});
    // Name and value are glued without a separator, so "name" and "second_blood" become
    // "namesecond_blood".
    adapter.Track(EventId{"Achievement", 4}, "name", "second_blood");
    EXPECT_EQ(DesignIds(), (std::vector<std::string>{"FirstLaunch", "LevelCompleted:level5", "LevelCompleted:level3:score1.5",
                                                     "LevelCompleted:", "Achievement:namesecond_blood"}));
}

TEST_F(AnalyticsAdaptersTest, TheSecondServiceGetsPlainNamesWithTheirParametersAsText) {
    MetricsAdapter adapter;
    adapter.Track(kFirstLaunch); // not ready: dropped without a trace
    EXPECT_TRUE(Platform::Journal::Instance().Find("Metrics").empty());
    adapter.Initialize();
    adapter.Track(kFirstLaunch);
    adapter.Track(kLevelCompleted, "level", 5);
    // The event tracked before Initialize is not queued for later: two entries are expected after
    // three Track calls.
    const auto events = Platform::Journal::Instance().Find("Metrics");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Field("name"), "FirstLaunch");
    EXPECT_EQ(events[1]->Field("name"), "LevelCompleted");
    EXPECT_EQ(events[1]->Field("param.level"), "5");
}

TEST_F(AnalyticsAdaptersTest, OnlyTheThreeDimensionsAreSetAndOnlyOnceReady) {
    GameEventsAdapter adapter;
    Platform::GameAnalytics& service = Platform::GameAnalytics::Instance();
    {
        // The early call must leave neither a stored dimension nor a log line, so it is dropped
        // silently, unlike the unknown dimension below.
        Platform::ScopedLogCapture log;
        adapter.SetUserProperty("1", "early");
        EXPECT_EQ(service.CustomDimension(1), "");
        EXPECT_TRUE(log.Entries().empty());
    }
    adapter.Initialize();
    adapter.SetUserProperty("1", "classic");
    adapter.SetUserProperty("3", "hard");
    Platform::ScopedLogCapture log;
    adapter.SetUserProperty("4", "lost");
    EXPECT_EQ(service.CustomDimension(1), "classic");
    EXPECT_EQ(service.CustomDimension(3), "hard");
    EXPECT_TRUE(log.Contains("Dimension `4` not available!"));
}

TEST_F(AnalyticsAdaptersTest, ACompletedProgressionCarriesAScoreOnlyWhenItIsNotNegative) {
    GameEventsAdapter adapter;
    adapter.Initialize();
    // A score of -1 means that there is none and the field is left out. Zero is a real score and
    // is written as "0", so the limit lies between the two.
    adapter.ProgressionLevelCompleted("chapter_1", "level_2", "progress", -1);
    adapter.ProgressionLevelCompleted("chapter_1", "level_2", "progress", 0);
    const auto events = Platform::Journal::Instance().Find("Analytics", "ProgressionEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Field("status"), "Complete");
    EXPECT_FALSE(events[0]->HasField("score"));
    EXPECT_EQ(events[1]->Field("score"), "0");
}

// On the iPhone the adapter waits for the tracking answer; every answer makes it ready, and the
// answer decides the advertising consent.
TEST_F(AnalyticsAdaptersTest, EveryTrackingAnswerLeavesTheAdapterReadyWithItsConsent) {
    struct Case {
        const char* answer;
        const char* line;
        bool consent;
    };
    const Case cases[] = {{"NotDetermined", "ATT Not Determined.", true},
                          {"Restricted", "ATT Restricted.", false},
                          {"Denied", "ATT Denied.", false},
                          {"Authorized", "ATT Authorized.", true}};
    Platform::DeviceOverrides overrides;
    overrides.platform = Platform::PlatformKind::IOS;
    Platform::Device::Configure(overrides);
    Kelmont::K::verbosity = Verbosity::Verbose;
    double now = 0.0;
    for (const Case& c : cases) {
        Platform::GameAnalytics& service = Platform::GameAnalytics::Instance();
        service.SetBehaviour(Platform::AnalyticsBehaviour::FromJsonText(
            std::string(R"({"trackingAuthorization": ")") + c.answer + R"(", "authorizationDelay": 8})", "test.json"));
        // Consent starts as the opposite of the expected value, so the check below passes only if
        // the answer really changed it.
        Platform::AdNetwork::Instance().SetUserConsent(!c.consent);
        Platform::ScopedLogCapture log;
        GameEventsAdapter adapter;
        adapter.Initialize();
        // The answer takes 8 seconds. The clock runs on through the cases, and each one steps 7.9
        // and then 0.2: the first is looked at at 7.9 and 8.1, the second at 16.0 and 16.2, just
        // before and just after its answer.
        service.Update(now += 7.9);
        EXPECT_FALSE(adapter.IsReady()) << c.answer;
        service.Update(now += 0.2);
        EXPECT_TRUE(adapter.IsReady()) << c.answer;
        EXPECT_TRUE(log.Contains(c.line)) << c.answer;
        EXPECT_EQ(Platform::AdNetwork::Instance().UserConsent(), c.consent) << c.answer;
    }
    // The journal is not cleared between the cases, so the four requests add up, one for each
    // adapter.
    EXPECT_EQ(Platform::Journal::Instance().Find("Analytics", "RequestTrackingAuthorization").size(), 4u);
}

} // namespace
