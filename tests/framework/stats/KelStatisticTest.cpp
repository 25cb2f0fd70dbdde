/*
 * Exercises a statistic that holds stats and the goals watching them, instantiated here with two
 * sample enums. A tracked value is combined with its stat according to the stat's kind, a real
 * change raises a stat event, and the open goals on that stat then report progress or achievement
 * in the order they were added. Many expectations compare text recorded from those events with an
 * exact sequence, so both wording and order matter. The later tests pass the same state through
 * JSON text and preferences, which live in a temporary directory, and look for warnings in a
 * captured log.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/json/KelJSON.h"
#include "framework/log/K.h"
#include "framework/log/KText.h"
#include "framework/stats/KelStatistic.h"
#include "framework/stats/KelStatisticLoader.h"
#include "platform/core/Culture.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/TestSupport.h"
#include "tests/support/FreshStateTest.h"

namespace Sample {

enum class StatId { Kills = 0, Cash = 1, Best = 2, Fastest = 3, Level = 4 };
enum class GoalId { Killer = 0, Rich = 1, Richer = 2, Fast = 3 };

// The overload is chosen by the type of its unnamed argument, and the value passed is not read.
// The table is a function-local static, built on the first call and shared by later ones. Its
// strings surface in recorded events, log warnings and the stat_id fields of the JSON below, so a
// renamed entry needs new expectations there.
inline const Platform::EnumInfo& DescribeEnum(StatId) {
    static const auto info = Platform::EnumInfo::Make<StatId>(
        "StatId",
        {{"Kills", StatId::Kills}, {"Cash", StatId::Cash}, {"Best", StatId::Best}, {"Fastest", StatId::Fastest}, {"Level", StatId::Level}});
    return info;
}
inline const Platform::EnumInfo& DescribeEnum(GoalId) {
    static const auto info = Platform::EnumInfo::Make<GoalId>(
        "GoalId", {{"Killer", GoalId::Killer}, {"Rich", GoalId::Rich}, {"Richer", GoalId::Richer}, {"Fast", GoalId::Fast}});
    return info;
}

} // namespace Sample

namespace {

using Kelmont::Stats::StatKind;
using Sample::GoalId;
using Sample::StatId;
using Statistic = Kelmont::Stats::KelStatistic<StatId, GoalId>;
using Loader = Kelmont::Stats::KelStatisticLoader<StatId, GoalId>;

// Every event the statistic raises, as text: "stat Cash 12", "updated Rich 0.4", "achieved Rich".
struct Recorder {
    std::vector<std::string> events;
    // The handlers capture this and are not removed here, so a recorder must stay at its address
    // and live as long as events may still reach it.
    explicit Recorder(Statistic& aStatistic) {
        aStatistic.EventStateUpdated.Add([this](const Statistic::Stat& aStat) {
            events.push_back("stat " + Kelmont::Stats::EnumName(aStat.statId) + " " + Kelmont::KText(aStat.value).Str());
        });
        // Progress arrives as the stat's value divided by the goal's condition: 4 of 10 is
        // recorded as 0.4.
        aStatistic.EventGoalUpdated.Add([this](const Statistic::Goal& aGoal, float aProgress) {
            events.push_back("updated " + Kelmont::Stats::EnumName(aGoal.goalId) + " " + Kelmont::KText(aProgress).Str());
        });
        aStatistic.EventGoalAchieved.Add(
            [this](const Statistic::Goal& aGoal) { events.push_back("achieved " + Kelmont::Stats::EnumName(aGoal.goalId)); });
    }
};

class KelStatisticTest : public ::Testing::FreshStateTest {
protected:
    // The invariant culture fixes the decimal point, on which recorded numbers such as 0.4 depend.
    // Preferences go to the test's own directory, so stored keys do not carry over from one test
    // to the next.
    void SetUp() override {
        Platform::Culture::SetCurrent(Platform::Culture::Invariant());
        Platform::Prefs::SetDirectory(_dir.Path());
    }
    // Both calls run while _dir still exists, because gtest calls TearDown before it destroys the
    // fixture and its members.
    void TearDown() override {
        Platform::Prefs::Close();
        Platform::Prefs::SetDirectory({});
    }
    [[nodiscard]] bool Logged(const std::string& aText) const { return _log.Contains(aText); }

    Testing::TempDir _dir;
    // Capture begins when the fixture is constructed, and no test clears it. A check that a text
    // is absent therefore has to come before the step that logs it.
    Platform::ScopedLogCapture _log;
};

// A start of 0 on a Max or Min stat counts as no start and becomes the extreme float that the
// first tracked value can beat. An Add stat keeps its 0, and a Max stat given 5 keeps 5.
TEST_F(KelStatisticTest, StartValuesFollowTheKind) {
    Statistic statistic;
    EXPECT_EQ(statistic.AddStat(StatId::Best, StatKind::Max, 0.0f)->value, std::numeric_limits<float>::lowest());
    EXPECT_EQ(statistic.AddStat(StatId::Fastest, StatKind::Min, 0.0f)->value, std::numeric_limits<float>::max());
    EXPECT_EQ(statistic.AddStat(StatId::Kills, StatKind::Add, 0.0f)->value, 0.0f);
    EXPECT_EQ(statistic.AddStat(StatId::Cash, StatKind::Max, 5.0f)->value, 5.0f);
}

// What one tracked value into a fresh stat raises.
struct TrackCase {
    StatKind kind;
    // Goes through AddStat, so 0 with Max or Min has become the extreme float before the value is
    // tracked.
    float start;
    float tracked;
    // Checked even where raises is false, since a stat can change without an event.
    float expectedValue;
    bool raises;
};

// The stored value and the event are judged separately. Adding 0.000005 to 1 does change the value
// to 1.000005, but the step is too small to raise anything, so a listener can lag slightly behind
// the stat.
TEST_F(KelStatisticTest, TrackingRaisesOnlyRealChanges) {
    const std::vector<TrackCase> cases = {
        {StatKind::Max, 0.0f, 0.0f, 0.0f, true},            // the lowest float is replaced even by 0
        {StatKind::Min, 0.0f, 7.0f, 7.0f, true},            // the highest float is replaced
        {StatKind::Replace, 3.0f, 3.0f, 3.0f, false},       // equal
        {StatKind::Add, 2.0f, 0.0f, 2.0f, false},           // nothing added
        {StatKind::Max, 5.0f, 4.0f, 5.0f, false},           // smaller
        {StatKind::Add, 1.0f, 0.000005f, 1.000005f, false}, // grows silently
        {StatKind::Replace, 3.0f, 4.0f, 4.0f, true},
    };
    for (const TrackCase& c : cases) {
        // Each case needs its own statistic: on a shared one the second AddStat for Cash would be
        // refused as a duplicate and the case would run on the first one's kind and value.
        Statistic statistic;
        Recorder recorder(statistic);
        statistic.AddStat(StatId::Cash, c.kind, c.start);
        statistic.Track(StatId::Cash, c.tracked, true);
        EXPECT_FLOAT_EQ(statistic.GetStatValue(StatId::Cash), c.expectedValue) << static_cast<int>(c.kind) << " " << c.tracked;
        // No goal is added, so the stat event is the one thing that can be recorded here.
        EXPECT_EQ(recorder.events.size(), c.raises ? 1U : 0U) << static_cast<int>(c.kind) << " " << c.tracked;
    }
}

// Four steps of 4 against a condition of 10 give 0.4, 0.8, then 12, which achieves the goal. The
// achievement takes the place of the progress report, and at 16 the finished goal is silent while
// the stat still reports.
TEST_F(KelStatisticTest, AnAutoGoalReportsProgressThenIsAchievedOnce) {
    Statistic statistic;
    Recorder recorder(statistic);
    statistic.AddStat(StatId::Cash, StatKind::Add, 0.0f);
    statistic.AddGoal(GoalId::Rich, StatId::Cash, 10.0f, true);
    for (int i = 0; i < 4; ++i)
        statistic.Track(StatId::Cash, 4.0f);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"stat Cash 4", "updated Rich 0.4", "stat Cash 8", "updated Rich 0.8",
                                                         "stat Cash 12", "achieved Rich", "stat Cash 16"}));
}

// Without auto-achieve, passing the condition does not close the goal: 12 of 10 is reported as
// 1.2, unclamped, and the goal stays open until SetCompletionValue. The second such call finds it
// achieved and raises nothing.
TEST_F(KelStatisticTest, AGoalThatDoesNotAutoAchieveCompletesThroughSetCompletionValueOnce) {
    Statistic statistic;
    statistic.AddStat(StatId::Cash, StatKind::Add, 0.0f);
    statistic.AddGoal(GoalId::Rich, StatId::Cash, 10.0f, false);
    Recorder recorder(statistic);
    for (int i = 0; i < 3; ++i)
        statistic.Track(StatId::Cash, 4.0f);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"stat Cash 4", "updated Rich 0.4", "stat Cash 8", "updated Rich 0.8",
                                                         "stat Cash 12", "updated Rich 1.2"}));
    EXPECT_FALSE(statistic.IsGoalAchieved(GoalId::Rich));
    recorder.events.clear();
    statistic.SetCompletionValue(GoalId::Rich, true);
    statistic.SetCompletionValue(GoalId::Rich, true);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"achieved Rich"}));
}

// A goal is tested against its stat when it is added, even with auto-achieve off: 20 already meets
// 10, and no event is raised. After tracking 10 more, Rich is closed and stays silent, Richer
// reports 30 of 100 as 0.3, and Fast is achieved because reaching its 30 exactly is enough.
TEST_F(KelStatisticTest, AGoalAddedOnAMetStatIsAchievedSilentlyAndTwoGoalsReportInOrder) {
    Statistic statistic;
    Recorder recorder(statistic);
    statistic.AddStat(StatId::Cash, StatKind::Add, 20.0f);
    EXPECT_TRUE(statistic.AddGoal(GoalId::Rich, StatId::Cash, 10.0f, false)->isAchieved);
    EXPECT_TRUE(recorder.events.empty());
    statistic.AddGoal(GoalId::Richer, StatId::Cash, 100.0f, true);
    statistic.AddGoal(GoalId::Fast, StatId::Cash, 30.0f, true);
    statistic.Track(StatId::Cash, 10.0f);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"stat Cash 30", "updated Richer 0.3", "achieved Fast"}));
}

TEST_F(KelStatisticTest, DuplicatesAndAbsentStatsAreWarnedAndLeaveTheListsAsTheyWere) {
    Statistic statistic;
    statistic.AddStat(StatId::Cash, StatKind::Add, 1.0f);
    // A refused add returns null, so callers that use the returned pointer have to allow for it.
    // The entry added first stays.
    EXPECT_EQ(statistic.AddStat(StatId::Cash, StatKind::Max, 2.0f), nullptr);
    EXPECT_TRUE(Logged("Stat `Cash` already added!"));
    statistic.AddGoal(GoalId::Rich, StatId::Cash, 10.0f, true);
    EXPECT_EQ(statistic.AddGoal(GoalId::Rich, StatId::Cash, 5.0f, true), nullptr);
    EXPECT_TRUE(Logged("Goal `Rich` already added!"));
    EXPECT_EQ(statistic.StatsCount(), 1);
    EXPECT_EQ(statistic.GoalsCount(), 1);
    // The last argument of Track asks for the warning about an absent stat. The quiet call comes
    // first because the log keeps what the next one writes.
    statistic.Track(StatId::Kills, 1.0f, false);
    EXPECT_FALSE(Logged("Stat `Kills` is not exists!"));
    statistic.Track(StatId::Kills, 1.0f, true);
    EXPECT_TRUE(Logged("Stat `Kills` is not exists!"));
    EXPECT_TRUE(Logged("[KelStatistic]"));
}

// The condition is 0 on purpose of the check: if an absent stat were read as 0, the goal would be
// met at once. It is still created and returned, but it cannot complete and its progress is 0.
TEST_F(KelStatisticTest, AGoalWhoseStatIsAbsentStaysOpenWithAWarning) {
    Statistic statistic;
    Recorder recorder(statistic);
    const auto* goal = statistic.AddGoal(GoalId::Killer, StatId::Kills, 0.0f, true);
    ASSERT_NE(goal, nullptr);
    EXPECT_FALSE(goal->isAchieved);
    EXPECT_TRUE(Logged("watches stat `Kills`"));
    EXPECT_FALSE(statistic.CheckCompletion(GoalId::Killer));
    EXPECT_FALSE(statistic.IsGoalAchieved(GoalId::Killer));
    EXPECT_EQ(statistic.GetGoalProgression(GoalId::Killer), 0.0f);
    EXPECT_TRUE(recorder.events.empty());
}

// One Track call walks three goals while the first handler call changes the list. Richer is
// removed before its turn and is skipped, Fast is still reached, and the newly added Killer has to
// wait for a later Track. Three goals minus two plus one leaves two.
TEST_F(KelStatisticTest, AHandlerThatRemovesAndAddsGoalsDuringTrackingMeetsOnlyLiveGoals) {
    Statistic statistic;
    statistic.AddStat(StatId::Cash, StatKind::Add, 0.0f);
    statistic.AddGoal(GoalId::Rich, StatId::Cash, 10.0f, true);
    statistic.AddGoal(GoalId::Richer, StatId::Cash, 20.0f, true);
    statistic.AddGoal(GoalId::Fast, StatId::Cash, 40.0f, true);
    std::vector<std::string> seen;
    statistic.EventGoalUpdated.Add([&](const Statistic::Goal& aGoal, float) {
        // The name is copied out before the removals below, after which aGoal is not read again.
        seen.push_back(Kelmont::Stats::EnumName(aGoal.goalId));
        if (aGoal.goalId == GoalId::Rich) {
            statistic.RemoveGoal(GoalId::Rich); // itself
            statistic.RemoveGoal(GoalId::Richer);
            statistic.AddGoal(GoalId::Killer, StatId::Cash, 50.0f, true);
        }
    });
    statistic.Track(StatId::Cash, 1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"Rich", "Fast"}));
    EXPECT_EQ(statistic.GoalsCount(), 2);
}

TEST_F(KelStatisticTest, CheckCompletionRaisesOnAPassOnly) {
    Statistic statistic;
    Recorder recorder(statistic);
    statistic.AddStat(StatId::Level, StatKind::Replace, 2.0f);
    statistic.AddGoal(GoalId::Fast, StatId::Level, 3.0f, false);
    EXPECT_FALSE(statistic.CheckCompletion(GoalId::Fast));
    // Writing the value directly bypasses Track, so no stat event is raised and the goal is not
    // looked at until CheckCompletion. The value 3 then meets the condition of 3 exactly.
    statistic.GetStat(StatId::Level)->value = 3.0f;
    EXPECT_TRUE(statistic.CheckCompletion(GoalId::Fast));
    EXPECT_FALSE(statistic.CheckCompletion(GoalId::Fast)); // already achieved
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"achieved Fast"}));
}

TEST_F(KelStatisticTest, AnEmptyStatisticSavesAsEmptyMembers) {
    Statistic statistic;
    // Both sides are parsed and printed again, so the comparison does not depend on the loader's
    // spacing.
    EXPECT_EQ(Kelmont::KelJSON::Parse(Loader::SaveToString(statistic)).Root().ToString(),
              Kelmont::KelJSON::Parse(R"({"stats": {}, "goals": {}})").Root().ToString());
}

// Rich is achieved as soon as it is added, since 12.5 meets 10, and that state has to survive the
// round trip next to the open Richer. The target starts with a stat and a goal of its own to show
// that loading replaces the contents instead of merging them.
TEST_F(KelStatisticTest, SaveThenLoadRestoresEveryEntryInOrderAndReplacesWhatWasThere) {
    Statistic source;
    source.AddStat(StatId::Level, StatKind::Replace, 3.0f);
    source.AddStat(StatId::Cash, StatKind::Add, 12.5f);
    source.AddStat(StatId::Best, StatKind::Max, 0.0f);
    source.AddGoal(GoalId::Richer, StatId::Cash, 100.0f, false);
    source.AddGoal(GoalId::Rich, StatId::Cash, 10.0f, true);
    const std::string text = Loader::SaveToString(source);
    EXPECT_EQ(text.find("version"), std::string::npos);
    EXPECT_NE(text.find("\"kind\": \"Replace\""), std::string::npos) << text;

    Statistic target;
    Recorder recorder(target);
    target.AddStat(StatId::Kills, StatKind::Add, 1.0f);
    target.AddGoal(GoalId::Killer, StatId::Kills, 5.0f, true);
    Loader::Load(Kelmont::KelJSON::Parse(text).Root(), target);
    // The counts are asserted, not just expected, because the code below indexes into both lists.
    ASSERT_EQ(target.StatsCount(), 3);
    ASSERT_EQ(target.GoalsCount(), 2);
    EXPECT_FALSE(target.ContainsStat(StatId::Kills));
    EXPECT_FALSE(target.ContainsGoal(GoalId::Killer));
    const auto stats = target.Stats();
    EXPECT_EQ(stats[0]->statId, StatId::Level);
    EXPECT_EQ(stats[0]->kind, StatKind::Replace);
    EXPECT_FLOAT_EQ(stats[1]->value, 12.5f);
    // The number text keeps seven digits, so the lowest float comes back within a few steps of it.
    EXPECT_FLOAT_EQ(stats[2]->value, std::numeric_limits<float>::lowest());
    const auto goals = target.Goals();
    EXPECT_EQ(goals[0]->goalId, GoalId::Richer);
    EXPECT_TRUE(goals[0]->isAchieved == false && goals[0]->isAutoAchieve == false);
    EXPECT_TRUE(goals[1]->isAchieved && goals[1]->isAutoAchieve);
    EXPECT_FLOAT_EQ(goals[1]->condition, 10.0f);
    target.Track(StatId::Cash, 1.0f); // subscriptions survived the load
    EXPECT_FALSE(recorder.events.empty());
}

// Both entries name Cash in stat_id; the member names "a" and "b" do not identify the stat. The
// first one wins with value 4 and kind Max, and the second gets the same warning as a repeated
// AddStat. A missing goals member loads as no goals.
TEST_F(KelStatisticTest, ADocumentWithoutGoalsLoadsItsStatsAndDuplicatesAreDropped) {
    Statistic target;
    Loader::Load(Kelmont::KelJSON::Parse(R"({"stats": {"a": {"stat_id": "Cash", "value": 4, "kind": "Max"},
                                                       "b": {"stat_id": "Cash", "value": 9, "kind": "Add"}}})")
                     .Root(),
                 target);
    ASSERT_EQ(target.StatsCount(), 1);
    EXPECT_FLOAT_EQ(target.GetStatValue(StatId::Cash), 4.0f);
    EXPECT_EQ(target.GetStat(StatId::Cash)->kind, StatKind::Max);
    EXPECT_EQ(target.GoalsCount(), 0);
    EXPECT_TRUE(Logged("Stat `Cash` already added!"));
}

TEST_F(KelStatisticTest, LoadFromPrefsLeavesTheStatisticWithoutTheKeyOrWithAnUnreadableText) {
    Statistic statistic;
    statistic.AddStat(StatId::Cash, StatKind::Add, 3.0f);
    statistic.AddGoal(GoalId::Rich, StatId::Cash, 1.0f, true);
    Loader::LoadFromPrefs(statistic, "achievements_slot_0");
    EXPECT_EQ(statistic.StatsCount(), 1);
    EXPECT_EQ(statistic.GoalsCount(), 1);

    // The string opened at "1 is not closed, so the text cannot be parsed.
    const std::string broken = R"({"stats": {"Cash": {"stat_id": "Cash", "value": "1}})";
    Platform::Prefs::SetString("achievements_slot_0", broken);
    Loader::LoadFromPrefs(statistic, "achievements_slot_0");
    EXPECT_EQ(statistic.StatsCount(), 1);
    EXPECT_TRUE(statistic.IsGoalAchieved(GoalId::Rich));
    // The unreadable text is kept under a second key with the suffix .unread, so the save further
    // down can reuse the original key without losing it.
    EXPECT_EQ(Platform::Prefs::GetString("achievements_slot_0.unread"), broken);
    EXPECT_TRUE(Logged("achievements_slot_0.unread"));

    Loader::SaveToPrefs(statistic, "achievements_slot_0");
    Statistic reloaded;
    Loader::LoadFromPrefs(reloaded, "achievements_slot_0");
    EXPECT_FLOAT_EQ(reloaded.GetStatValue(StatId::Cash), 3.0f);
    EXPECT_TRUE(reloaded.IsGoalAchieved(GoalId::Rich));
}

} // namespace
