/*
 * Feeds frames by hand to a timer and a run tracker and checks what they make of the game clock.
 * Advance moves the clock, which is global state, so both fixtures reset it before and after each
 * test. The timer takes its reading when Execute runs, hence the repeated order of advancing,
 * executing and comparing. The last test carries a run on through saving, a cache reset and a
 * fresh load.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/saves/SaveStats.h"
#include "game/core/saves/SaveStatsLoader.h"
#include "game/progress/TimeTracker.h"
#include "game/progress/TrackService.h"
#include "platform/core/Time.h"
#include "tests/game/core/saves/SavesFixture.h"
#include "tests/support/FreshStateTest.h"

using Vexmire::TimeTracker;
using Vexmire::TrackService;

namespace {

// Advances the scaled game clock by aSeconds in quarter-second frames.
void Advance(double aSeconds) {
    // Keeps rising across calls and tests, although the fixtures reset the game clock in between.
    static double realtime = 0.0;
    // A quarter is exact in binary, so the frames add up without drift. A span that is no multiple
    // of it is rounded up: 0.3 runs two frames, which is 0.5 s.
    for (double left = aSeconds; left > 1e-9; left -= 0.25) {
        realtime += 0.25;
        Platform::Time::BeginFrame(0.25, realtime);
        Platform::Time::EndFixedSteps();
    }
}

class TimeTrackerTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Platform::Time::Reset();
        Advance(1.0); // not at zero, so a start time of 0 would show
    }
    void TearDown() override { Platform::Time::Reset(); }
};

// The float 0.29f lies slightly below 0.29, so plainly cutting off the hundredths could read 28.
// The last case checks a three-digit width and doubled braces that come out single.
TEST_F(TimeTrackerTest, FormatSplitsMinutesSecondsAndHundredths) {
    const struct {
        float raw;
        const char* format;
        const char* expected;
    } cases[] = {
        {75.25f, nullptr, "01:15.25"},  {0.0f, "", "00:00.00"},
        {3599.5f, nullptr, "59:59.50"}, // not rounded up to a 60th second
        {0.29f, nullptr, "00:00.29"},   {75.25f, "{0}m {1:000}s {{x}}", "1m 015s {x}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeTracker::Format(c.raw, c.format ? c.format : ""), c.expected) << c.raw;
}

TEST_F(TimeTrackerTest, RunsOnScaledTimeAndLeavesPausesOut) {
    TimeTracker timer;
    timer.Start();
    Advance(2.0);
    timer.Execute();
    EXPECT_FLOAT_EQ(timer.RawTime(), 2.0f);
    timer.Pause();
    Advance(1.0);
    timer.Resume();
    Advance(0.5);
    timer.Execute();
    EXPECT_FLOAT_EQ(timer.RawTime(), 2.5f);
    EXPECT_FLOAT_EQ(timer.RawPause(), 1.0f);
    EXPECT_FLOAT_EQ(timer.Seconds(), 2.5f);
    // At scale 0 the twelve frames of the next Advance add no game time, so the reading stays at
    // 2.5.
    Platform::Time::SetTimeScale(0.0f);
    Advance(3.0);
    timer.Execute();
    Platform::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(timer.RawTime(), 2.5f);
}

// A pause is taken off the time when Resume closes it. Stop comes first here, so the 2 s spent
// paused still count: 1 + 2 = 3.
TEST_F(TimeTrackerTest, StopWhilePausedKeepsTheOpenPause) {
    TimeTracker timer;
    timer.Start();
    Advance(1.0);
    timer.Pause();
    Advance(2.0);
    timer.Stop();
    EXPECT_FLOAT_EQ(timer.RawTime(), 3.0f);
    Advance(1.0);
    timer.Execute();
    EXPECT_FLOAT_EQ(timer.RawTime(), 3.0f);
}

TEST_F(TimeTrackerTest, StartWhileRunningChangesNothingAndAfterStopStartsFromZero) {
    TimeTracker timer;
    timer.Start();
    Advance(1.0);
    timer.Start();
    timer.Execute();
    EXPECT_FLOAT_EQ(timer.RawTime(), 1.0f);
    timer.Stop();
    // The stopped timer accepts Start again and reads zero at once, before any Execute.
    timer.Start();
    EXPECT_FLOAT_EQ(timer.RawTime(), 0.0f);
    Advance(0.5);
    timer.Execute();
    EXPECT_FLOAT_EQ(timer.RawTime(), 0.5f);
}

class TrackSaveTest : public SavesFixture {
protected:
    void SetUp() override {
        SavesFixture::SetUp();
        Platform::Time::Reset();
    }
    void TearDown() override {
        Platform::Time::Reset();
        SavesFixture::TearDown();
    }
};

// The save holds one item, so index 4 lies past its end. The run lands at index 1, with no filler
// items between.
TEST_F(TrackSaveTest, SaveBeyondTheStoredItemsAppendsTheRun) {
    Store(Vexmire::SaveStatsLoader::SaveKey,
          R"({"version": 1, "stats": {"count": 1, "item_0": {"time": 9, "secrets": 1, "kills": 2, "money": 3, "cash": 1}}})");
    TrackService track;
    track.AddedToEngine();
    track.StartRun(20);
    Advance(1.5);
    track.Execute();
    track.Track(TrackService::Id::KillEnemy, 3);
    track.Track(TrackService::Id::CollectMoney, 28);
    track.SpendCash(5);
    track.Save(); // no level manager: no level, no item changed
    track.SaveAt(4);
    // Without this, Load could answer from memory and the test would not show that the run was
    // written.
    Vexmire::SaveStatsLoader::ResetCache();
    const auto stored = Vexmire::SaveStatsLoader::Load(Vexmire::SaveStatsLoader::SaveKey);
    ASSERT_EQ(stored->statList.size(), 2U);
    EXPECT_EQ(stored->statList[0].kills, 2);
    // The last value is the starting cash less what was spent, 20 - 5 = 15. The 28 is the money as
    // tracked, with no starting cash taken off.
    EXPECT_EQ(stored->statList[1], (Vexmire::StatItem{1.5f, 0, 3, 28, 15}));
    // The 2 kills of the stored item plus the 3 of this run.
    EXPECT_EQ(track.KillsWholeGame(), 5);
    track.RemovedFromEngine();
}

} // namespace
