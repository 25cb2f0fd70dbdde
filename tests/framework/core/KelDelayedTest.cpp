/*
 * Checks calls that are scheduled to run after a delay. KelDelayed::Call puts a call into one
 * scenario that joins the engine's root on first use, and the engine's execute walk counts the
 * calls down and runs those that are due. Within a walk the newest call goes first, and the tests
 * on killing and clearing rely on this to let one call act on an older one. A call returns a
 * handle, through which it can be switched to unscaled time, marked to die on deinitialize, or
 * killed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelDelayed.h"
#include "framework/core/KelDelayedCallScenario.h"
#include "tests/framework/core/EngineFixture.h"

using namespace Kelmont;
using namespace EngineTest;

namespace {

class KelDelayedTest : public EngineFixture {
protected:
    // One frame of aSeconds of unscaled time: the engine's execute walk.
    void Frame(double aSeconds = 0.1) {
        // The clock has to move before the walk, because the walk counts delays down by the time
        // of the current frame.
        _realtime += aSeconds;
        Platform::Time::BeginFrame(aSeconds, _realtime);
        KelEngine::Execute();
    }
    double _realtime = 0.0;
};

// A system of the player scenario that schedules a call during its execute walk.
class Scheduler : public ISystem, public IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {
        // An empty std::function throws when called, and the engine may walk this system before a
        // test has set the action.
        if (onExecute) {
            onExecute();
        }
    }
    std::function<void()> onExecute;
};

} // namespace

TEST_F(KelDelayedTest, ScenarioJoinsTheRootAtPriorityMinusOneOnFirstUse) {
    KelDelayedCallScenario& scenario = KelDelayed::Scenario();
    EXPECT_EQ(&scenario, &KelDelayed::Scenario());
    EXPECT_EQ(KelEngine::Get<KelDelayedCallScenario>(), &scenario);
    EXPECT_EQ(scenario.Name(), "Delayed Call Scenario");
    // Asking for the scenario several times has added it to the root once.
    ASSERT_EQ(KelEngine::Scenario().SystemsCount(), 1);
    EXPECT_EQ(KelEngine::Scenario().Systems()[0].Priority, -1);
}

TEST_F(KelDelayedTest, ZeroDelayFromThePlayerScenarioRunsInTheSameFrame) {
    auto& player = KelEngine::Add<KelScenario>(4);
    auto& scheduler = player.Add<Scheduler>();
    int runs = 0;
    scheduler.onExecute = [&] {
        // Keeps the system from scheduling again once the call has run.
        if (runs == 0) {
            KelDelayed::Call(0.0f, [&] { ++runs; });
        }
    };
    (void)KelDelayed::Scenario();
    // The delayed scenario sits at priority -1 and is walked after the player's, so it finds the
    // call that was just scheduled and runs it in the same walk.
    Frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(KelDelayedTest, ZeroDelayOutsideThePhasesRunsInTheNextWalk) {
    int runs = 0;
    KelDelayed::Call(0.0f, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    Frame();
    EXPECT_EQ(runs, 1);
    Frame();
    EXPECT_EQ(runs, 1) << "runs once";
}

TEST_F(KelDelayedTest, CallsDueTogetherRunInReverseOrderOfScheduling) {
    std::vector<std::string> order;
    KelDelayed::Call(0.2f, [&] { order.push_back("first"); });
    KelDelayed::Call(0.1f, [&] { order.push_back("second"); });
    KelDelayed::Call(0.3f, [&] { order.push_back("late"); });
    // At 0.25 seconds both the 0.2 and the 0.1 call are due, and the one scheduled later runs
    // first. The 0.3 call needs the next frame, which brings the time to 0.35.
    Frame(0.25);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    Frame(0.1);
    EXPECT_EQ(order.back(), "late");
}

TEST_F(KelDelayedTest, UnscaledCallsRunAtTimeScaleZeroAndScaledOnesWait) {
    Platform::Time::SetTimeScale(0.0f);
    bool unscaled = false;
    bool scaled = false;
    KelDelayed::Call(0.25f, [&] { unscaled = true; })->SetUpdate(true);
    KelDelayed::Call(0.25f, [&] { scaled = true; });
    // Ten frames make 0.5 seconds of unscaled time, twice the delay, but no scaled time at all.
    for (int i = 0; i < 10; ++i) {
        Frame(0.05);
    }
    EXPECT_TRUE(unscaled);
    EXPECT_FALSE(scaled);
    Platform::Time::SetTimeScale(1.0f);
    // The scaled call starts counting here, and six frames of 0.05 give 0.3 seconds, enough for
    // its 0.25.
    for (int i = 0; i < 6; ++i) {
        Frame(0.05);
    }
    EXPECT_TRUE(scaled);
}

TEST_F(KelDelayedTest, DeinitializeKillsMarkedCallsUnrunAndOthersKeepCounting) {
    bool marked = false;
    bool survivor = false;
    auto doomed = KelDelayed::Call(0.1f, [&] { marked = true; });
    doomed->SetKillOnDeinitialize(true);
    KelDelayed::Call(0.1f, [&] { survivor = true; });
    KelEngine::Deinitialize();
    // The kill takes effect at once, without waiting for a walk, and the count drops to the one
    // unmarked call.
    EXPECT_TRUE(doomed->IsFinished());
    EXPECT_EQ(KelDelayed::Scenario().Count(), 1);
    // Deinitializing does not stop later walks, so the surviving call still comes due.
    Frame(0.2);
    EXPECT_FALSE(marked);
    EXPECT_TRUE(survivor);
}

TEST_F(KelDelayedTest, CallScheduledByAnActionWaitsForTheNextFrame) {
    int inner = 0;
    KelDelayed::Call(0.0f, [&] { KelDelayed::Call(0.0f, [&] { ++inner; }); });
    Frame();
    // A call added during the delayed scenario's own walk is left for the next one, even with no
    // delay. Otherwise an action that schedules itself again would keep the walk from ending.
    EXPECT_EQ(inner, 0);
    Frame();
    EXPECT_EQ(inner, 1);
}

TEST_F(KelDelayedTest, CallKilledDuringTheWalkNeverRuns) {
    // The later-scheduled call runs first and kills the other, due in the same walk.
    bool victimRan = false;
    auto victim = KelDelayed::Call(0.0f, [&] { victimRan = true; });
    KelDelayed::Call(0.0f, [&] { victim->Kill(); });
    Frame();
    EXPECT_FALSE(victimRan);
    // The killed call has also left the list, so nothing is kept for a later frame.
    EXPECT_EQ(KelDelayed::Scenario().Count(), 0);
}

TEST_F(KelDelayedTest, CallKilledByADeinitializeDuringTheWalkNeverRuns) {
    bool victimRan = false;
    KelDelayed::Call(0.0f, [&] { victimRan = true; })->SetKillOnDeinitialize(true);
    // Scheduled last and so run first: it deinitializes the engine in the middle of the walk,
    // while the marked call is due but has not run yet.
    KelDelayed::Call(0.0f, [&] { KelEngine::Deinitialize(); });
    Frame();
    EXPECT_FALSE(victimRan);
}

TEST_F(KelDelayedTest, ClearDuringTheWalkStopsTheRestAndKillAllDropsEverything) {
    int runs = 0;
    KelDelayed::Call(0.0f, [&] { ++runs; });
    // This newer call runs first, counts 1 and empties the list under the running walk. The older
    // one must not be reached, so the count stays at 1.
    KelDelayed::Call(0.0f, [&] {
        ++runs;
        KelDelayed::Scenario().Clear();
    });
    Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(KelDelayed::Scenario().Count(), 0);
    KelDelayed::Call(0.0f, [&] { ++runs; });
    KelDelayed::Call(0.0f, [&] { ++runs; });
    // Both new calls are dropped before any frame, so the count is still 1 afterwards.
    KelDelayed::Scenario().KillAll();
    Frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(KelDelayedTest, ArgumentsAreStoredWhenTheCallIsMade) {
    std::string seen;
    std::string word = "one";
    // The word is copied into the call here, so changing the variable before the frame has no
    // effect on it.
    KelDelayed::Call(0.0f, std::function<void(std::string)>([&](std::string a) { seen += a; }), word);
    KelDelayed::Call(0.0f, std::function<void(int, int)>([&](int a, int b) { seen += std::to_string(a + b); }), 2, 3);
    KelDelayed::Call(0.0f,
                     std::function<void(int, char, int)>([&](int a, char b, int c) { seen += std::to_string(a) + b + std::to_string(c); }),
                     1, '-', 2);
    KelDelayed::Call(0.0f,
                     std::function<void(int, int, int, int)>([&](int a, int b, int c, int d) { seen += std::to_string(a * b * c * d); }), 1,
                     2, 3, 4);
    auto withLambda = KelDelayed::Call(
        0.0f, [&](int aValue, const std::string& aText) { seen += aText + std::to_string(aValue); }, 7, std::string("x"));
    word = "changed";
    Frame();
    // Newest first, the pieces are "x7", then 1 * 2 * 3 * 4 = "24", then "1-2", then 2 + 3 = "5",
    // and at last "one" from the first call.
    EXPECT_EQ(seen, "x7241-25one");
    EXPECT_TRUE(withLambda->IsFinished());
}

TEST_F(KelDelayedTest, KillOfAFinishedCallDoesNothing) {
    int runs = 0;
    auto call = KelDelayed::Call(0.0f, [&] { ++runs; });
    Frame();
    // A handle may outlive its call, so killing it late, even twice, has to change nothing.
    call->Kill();
    call->Kill();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(call->IsFinished());
}

TEST_F(KelDelayedTest, ScenarioOutsideTheEngineRefusesCalls) {
    // This scenario is made directly and never added to the engine, so no walk would run its
    // calls. Add turns the call away and logs one message instead of keeping it.
    KelDelayedCallScenario loose;
    Platform::ScopedLogCapture log;
    loose.Add(std::make_shared<DelayedCall<>>());
    EXPECT_EQ(loose.Count(), 0);
    EXPECT_EQ(log.Count("outside the engine"), 1);
}
