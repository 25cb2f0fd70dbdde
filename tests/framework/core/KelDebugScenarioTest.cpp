/*
 * Checks the debugging variant of a scenario, which times its systems and shows its state in the
 * name of a scene object. Adding a system creates an info entry in the list for its phase, and
 * that entry holds the on/off switch, the durations and the display name. Execute walks the
 * entries, records durations and now and then rewrites the object's name. Frame moves the clock
 * alone, so the tests call Execute themselves and decide how much time lies between two summaries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelDebugScenario.h"
#include "framework/core/KelDebugScenarioBehaviour.h"
#include "tests/framework/core/EngineFixture.h"

using namespace Kelmont;
using namespace EngineTest;

namespace {

class KelDebugScenarioTest : public EngineFixture {
protected:
    void TearDown() override {
        // The setting is static and would carry over into the next test, where averages are
        // expected to add up.
        KelDebugScenario::avgResetDuration = AvgResetDuration::Never;
        EngineFixture::TearDown();
    }
    void Frame() {
        _realtime += 0.1;
        Platform::Time::BeginFrame(0.1, _realtime);
    }
    double _realtime = 0.0;
};

class CountingSystem : public ISystem, public IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { ++runs; }
    int runs = 0;
};

// Takes part in the initialize phase alone, so it is listed apart from the executing systems.
class StartupSystem : public ISystem, public IInitializeSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Initialize() override { ++runs; }
    int runs = 0;
};

// Its name ends in "Sys" and not in the full suffix, so the name test can show that it is left
// whole.
class Sys : public CountingSystem {};

} // namespace

TEST_F(KelDebugScenarioTest, SummaryReadsNameCountsAndMilliseconds) {
    KelDebugScenario scenario("Gameplay");
    for (int i = 0; i < 150; ++i) {
        scenario.Add<CountingSystem>();
    }
    EXPECT_EQ(scenario.Container()->GetName(), "Gameplay (0 ini, 0 exe, 0 ms)") << "written when made";
    // Only 0.1 seconds have passed since the name was written, so the Execute below leaves it
    // alone, even though 150 systems are already there. Two more frames bring it to 0.3, past the
    // quarter second.
    Frame();
    scenario.Execute();
    EXPECT_EQ(scenario.Container()->GetName(), "Gameplay (0 ini, 0 exe, 0 ms)") << "a quarter second of game time between updates";
    Frame();
    Frame();
    scenario.Execute();
    const std::string name = scenario.Container()->GetName();
    const std::string prefix = "Gameplay (0 ini, >100 exe, ";
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), " ms)");
    // Cuts out the number between the prefix and the four characters of " ms)". The measured time
    // differs from run to run, so it is compared with the formatted total instead of a fixed text.
    const std::string milliseconds = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    EXPECT_EQ(milliseconds, KelDebugScenario::FormatMilliseconds(scenario.TotalDuration()));
    EXPECT_EQ(scenario.Container()->GetComponent<KelDebugScenarioBehaviour>()->Scenario(), &scenario);
}

TEST_F(KelDebugScenarioTest, SummaryFormsCountsAndTimes) {
    struct Case {
        int ini;
        int exe;
        double ms;
        const char* expected;
    };
    // A count of 100 is still written out and 101 becomes ">100". Times are rounded to three
    // decimals and lose trailing zeros: 12.3456 gives 12.346, 2.0004 gives 2 and 0.0001 gives 0.
    const std::vector<Case> cases = {
        {0, 0, 0.0, "S (0 ini, 0 exe, 0 ms)"},
        {3, 100, 1.5, "S (3 ini, 100 exe, 1.5 ms)"},
        {101, 7, 0.12345, "S (>100 ini, 7 exe, 0.123 ms)"},
        {1, 1, 2.0004, "S (1 ini, 1 exe, 2 ms)"},
        {1, 1, 12.3456, "S (1 ini, 1 exe, 12.346 ms)"},
        {1, 1, 0.0001, "S (1 ini, 1 exe, 0 ms)"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(KelDebugScenario::Summary("S", row.ini, row.exe, row.ms), row.expected);
    }
}

TEST_F(KelDebugScenarioTest, InactiveInfoStopsItsSystemFromRunning) {
    KelDebugScenario scenario("S");
    auto& kept = scenario.Add<CountingSystem>();
    auto& muted = scenario.Add<CountingSystem>();
    auto& startup = scenario.Add<StartupSystem>();
    ASSERT_EQ(scenario.ExecuteSystemInfos().size(), 2u);
    ASSERT_EQ(scenario.InitializeSystemsInfos().size(), 1u);
    // Infos stand in the order in which the systems were added, so entry 1 belongs to the muted
    // system. The startup system is entry 0 of its own list.
    scenario.ExecuteSystemInfos()[1].isActive = false;
    scenario.InitializeSystemsInfos()[0].isActive = false;
    Frame();
    scenario.Execute();
    scenario.Initialize();
    EXPECT_EQ(kept.runs, 1);
    EXPECT_EQ(muted.runs, 0);
    EXPECT_EQ(startup.runs, 0);
    EXPECT_EQ(scenario.ExecuteSystemInfos()[0].DurationCount(), 1);
}

TEST_F(KelDebugScenarioTest, AveragesResetEveryFrameWithAlwaysAndNeverWithNever) {
    KelDebugScenario scenario("S");
    scenario.Add<CountingSystem>();
    for (int i = 0; i < 3; ++i) {
        Frame();
        scenario.Execute();
    }
    // With Never the three frames leave three samples.
    EXPECT_EQ(scenario.ExecuteSystemInfos()[0].DurationCount(), 3);
    KelDebugScenario::avgResetDuration = AvgResetDuration::Always;
    for (int i = 0; i < 3; ++i) {
        Frame();
        scenario.Execute();
    }
    // With Always the samples are dropped each frame before the new one is recorded, so one is
    // left however many frames ran.
    EXPECT_EQ(scenario.ExecuteSystemInfos()[0].DurationCount(), 1);
}

TEST_F(KelDebugScenarioTest, PausedOrDisabledScenarioDoesNotExecute) {
    KelDebugScenario scenario("S");
    auto& system = scenario.Add<CountingSystem>();
    scenario.isPaused = true;
    scenario.Execute();
    // The pause is lifted before disabling, so the second Execute is held back by the disabled
    // state alone.
    scenario.isPaused = false;
    scenario.Disable();
    scenario.Execute();
    EXPECT_EQ(system.runs, 0);
}

TEST_F(KelDebugScenarioTest, NestedScenarioHangsItsObjectUnderItsParentsAndCountsInTheTotals) {
    KelDebugScenario outer("Outer");
    auto inner = std::make_shared<KelDebugScenario>("Inner");
    inner->Add<CountingSystem>();
    inner->Add<CountingSystem>();
    outer.Add(inner);
    outer.Add<CountingSystem>();
    EXPECT_EQ(inner->Container()->Parent(), outer.Container());
    // The direct count takes the nested scenario as one system, 1 + 1 = 2. The total counts the
    // systems inside it instead, 2 + 1 = 3.
    EXPECT_EQ(outer.ExecuteSystemsCount(), 2);
    EXPECT_EQ(outer.TotalExecuteSystemsCount(), 3);
    EXPECT_EQ(outer.ExecuteSystemInfos()[0].Name(), "Inner");
    outer.Remove(*inner);
    // The object goes at the end of the frame. The shared pointer keeps the scenario itself alive,
    // so it can be asked and answers null.
    EndFrame();
    EXPECT_EQ(inner->Container(), nullptr) << "a removed nested scenario's object is destroyed";
}

TEST_F(KelDebugScenarioTest, InfoNamesDropNamespacesAndOneTrailingSystem) {
    KelDebugScenario scenario("S");
    scenario.Add<Sys>();
    scenario.Add<CountingSystem>();
    EXPECT_EQ(scenario.ExecuteSystemInfos()[0].Name(), "Sys");
    EXPECT_EQ(scenario.ExecuteSystemInfos()[1].Name(), "Counting");
}

TEST(KelSystemInfo, KeepsMinimumMaximumAndAverage) {
    CountingSystem system;
    KelSystemInfo info(system);
    info.AddExecutionDuration(2.0);
    info.AddExecutionDuration(1.0);
    info.AddExecutionDuration(3.0);
    EXPECT_DOUBLE_EQ(info.MinExecutionDuration(), 1.0);
    EXPECT_DOUBLE_EQ(info.MaxExecutionDuration(), 3.0);
    EXPECT_DOUBLE_EQ(info.AverageExecutionDuration(), 2.0);
    // The average covers the samples since the last reset, here (2 + 1 + 3) / 3 = 2, and reads 0
    // when there are none. The extremes cover the whole life of the info.
    info.ResetDurations();
    EXPECT_DOUBLE_EQ(info.AverageExecutionDuration(), 0.0);
    EXPECT_DOUBLE_EQ(info.MaxExecutionDuration(), 3.0) << "minimum and maximum stay";
}
