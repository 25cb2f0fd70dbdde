/*
 * Drives chains of steps on pooled task managers, frame by frame through the engine. A chain is
 * taken with Do, filled with delays and steps, and then advanced by at most one step per tick; a
 * step that returns false is called again on the next one. Finishing takes a tick of its own after
 * the last step, and finishing or Kill hands the manager back to the pool, from which Do may
 * return the same object to a new owner. Tick counts in these tests follow from those rules, and
 * shared state is the inherited trace and the pool count.
 */
#include <gtest/gtest.h>

#include "framework/tasks/KelTaskManager.h"
#include "framework/tasks/KelTaskManagerScenario.h"
#include "tests/framework/tasks/TaskFixture.h"

using Kelmont::KelEngine;
using Kelmont::Tasks::KelTaskHandle;
using Kelmont::Tasks::KelTaskManager;
using Kelmont::Tasks::KelTaskManagerScenario;
using Kelmont::Tasks::UpdateMode;

namespace {

class KelTaskManagerTest : public TaskTest::TaskFixture {};

} // namespace

// With ticks of 0.1 s the delay of 0.25 s is met on the third tick (0.3), the step runs on the
// fourth, and the fifth finds nothing left and finishes. EventFinished comes before the completion
// callback.
TEST_F(KelTaskManagerTest, DelayThenInstantFinishesOnTheFifthTickInTheDocumentedOrder) {
    KelTaskManager& manager = KelTaskManager::Do();
    // Counted after Do has taken a manager out, so its return shows as one more.
    const int poolBefore = KelTaskManager::PoolCount();
    manager.EventFinished.Add([&](KelTaskManager& aManager) {
        trace.push_back("finished");
        EXPECT_TRUE(aManager.IsInPool()); // already back in the pool
    });
    manager.Delay(0.25f).InstantTask([&] { trace.push_back("a"); }).OnComplete([&] { trace.push_back("complete"); });
    for (int tick = 1; tick <= 5; ++tick) {
        trace.push_back("tick" + std::to_string(tick));
        Tick(0.1f);
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"tick1", "tick2", "tick3", "tick4", "a", "tick5", "finished", "complete"}));
    EXPECT_EQ(KelTaskManager::PoolCount(), poolBefore + 1);
}

// Even a delay of zero uses up a tick, so the step after it runs on the second.
TEST_F(KelTaskManagerTest, ZeroDelayFinishesAtItsFirstTick) {
    KelTaskManager::Do().Delay(0.0f).InstantTask([&] { trace.push_back("a"); });
    Tick();
    EXPECT_TRUE(trace.empty());
    Tick();
    EXPECT_EQ(trace, std::vector<std::string>{"a"});
}

// Ten ticks of 0.1 s give 1 s of unscaled time, well past the 0.2 s delay, while scaled time
// stands still.
TEST_F(KelTaskManagerTest, AtTimeScaleZeroOnlyUnscaledDelaysAdvanceAndWaitUntilStepsKeepRunning) {
    Platform::Time::SetTimeScale(0.0f);
    bool scaled = false;
    bool unscaled = false;
    int polls = 0;
    KelTaskManager::Do().Delay(0.2f).InstantTask([&] { scaled = true; });
    // SetUpdate after the steps still makes the delay unscaled.
    KelTaskManager::Do().Delay(0.2f).InstantTask([&] { unscaled = true; }).SetUpdate(true);
    // Returning false keeps this step current, so it is polled once per tick and the chain does
    // not end.
    KelTaskManager::Do().Task([&] {
        ++polls;
        return false;
    });
    for (int i = 0; i < 10; ++i) {
        Tick(0.1f);
    }
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    EXPECT_EQ(polls, 10);
}

// The first step added becomes current at once, so urgent steps cannot overtake it. Each urgent
// step goes to the front of the queue: [x] becomes [a, x], then [b, a, x], which reverses the
// order in which they were added.
TEST_F(KelTaskManagerTest, UrgentStepsGoBeforeThePendingOnes) {
    KelTaskManager& manager = KelTaskManager::Do();
    manager.InstantTask([&] { trace.push_back("c"); }).InstantTask([&] { trace.push_back("x"); });
    // Current step is c, queue is [x].
    manager.UrgentTask([&] {
        trace.push_back("a");
        return true;
    });
    manager.UrgentTask([&] {
        trace.push_back("b");
        return true;
    });
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"c", "b", "a", "x"}));
}

// The step flagged to ignore the cycle runs in the first round and is left out later. Going back
// to the start costs no extra tick, so seven ticks give seven entries.
TEST_F(KelTaskManagerTest, CycledManagerRepeatsAllButTheIgnoreCycleSteps) {
    KelTaskManager& manager = KelTaskManager::Do(true);
    manager.InstantTask([&] { trace.push_back("a"); }, true).InstantTask([&] { trace.push_back("b"); }).InstantTask([&] {
        trace.push_back("c");
    });
    for (int i = 0; i < 7; ++i)
        Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c", "b", "c", "b", "c"}));
    // A cycled chain does not finish by itself; Kill is what stops it.
    manager.Kill();
    Tick();
    EXPECT_EQ(trace.size(), 7u);
}

// The arguments follow the callable, and the ignore-cycle flag may come last. Of four ticks, the
// first adds 3 * 4 and the other three run the text step.
TEST_F(KelTaskManagerTest, StepsTakeArgumentsAndAnOptionalIgnoreCycle) {
    int sum = 0;
    KelTaskManager& manager = KelTaskManager::Do(true);
    manager.InstantTask<int, int>([&](int aA, int aB) { sum += aA * aB; }, 3, 4, true)
        .Task<std::string>(
            [&](const std::string& aText) {
                trace.push_back(aText);
                return true;
            },
            std::string("t"));
    for (int i = 0; i < 4; ++i)
        Tick();
    EXPECT_EQ(sum, 12); // ran once: it ignores the cycle
    EXPECT_EQ(trace, (std::vector<std::string>{"t", "t", "t"}));
    manager.Kill();
}

TEST_F(KelTaskManagerTest, OnlyTheLastCompletionCallbackRunsAndOnlyOnce) {
    int first = 0;
    int second = 0;
    KelTaskManager::Do().InstantTask([] {}).OnComplete([&] { ++first; }).OnComplete([&] { ++second; });
    // Two ticks are enough to run the step and finish; the other two would expose a repeated
    // callback.
    for (int i = 0; i < 4; ++i)
        Tick();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The pool returns the same object, so anything set by the first owner would leak into the second
// chain unless it is reset. The checks on the flags come before the new chain sets anything.
TEST_F(KelTaskManagerTest, AReusedManagerStartsScaledUnflaggedAndLeavesTheOldChainsSettingsBehind) {
    KelTaskManager& first = KelTaskManager::Do();
    first.InstantTask([] {}).SetUpdate(true).SetKillOnDeinitialize(true);
    Tick();
    Tick(); // finishes: back to the pool
    KelTaskManager& second = KelTaskManager::Do();
    EXPECT_EQ(&first, &second);
    EXPECT_FALSE(second.IsUnscaledTime());
    EXPECT_FALSE(second.IsKillOnDeinitialize());
    EXPECT_FALSE(second.IsStarted());
    bool ran = false;
    second.Delay(0.05f).InstantTask([&] { ran = true; });
    KelEngine::Deinitialize(); // not flagged: survives
    Tick();
    Tick();
    EXPECT_TRUE(ran);
}

// A kill by Deinitialize pools the manager at once, without EventFinished, the completion callback
// or the remaining steps. The unflagged manager goes on ticking afterwards.
TEST_F(KelTaskManagerTest, DeinitializeKillsFlaggedManagersSilently) {
    bool finished = false;
    bool completed = false;
    bool stepRan = false;
    KelTaskManager& flagged = KelTaskManager::Do();
    flagged.Delay(1.0f).InstantTask([&] { stepRan = true; }).SetKillOnDeinitialize(true).OnComplete([&] { completed = true; });
    flagged.EventFinished.Add([&](KelTaskManager&) { finished = true; });
    bool otherRan = false;
    KelTaskManager::Do().Delay(0.1f).InstantTask([&] { otherRan = true; });
    Tick();
    KelEngine::Deinitialize();
    EXPECT_TRUE(flagged.IsInPool());
    // These ticks add 1.5 s, more than the 1 s delay, so a chain that had survived would show
    // itself.
    for (int i = 0; i < 15; ++i)
        Tick();
    EXPECT_FALSE(stepRan);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(otherRan);
}

TEST_F(KelTaskManagerTest, ManualManagerIsTickedByItsOwnerAndPooledByKill) {
    KelTaskManager& manager = KelTaskManager::Do();
    manager.SetUpdateMode(UpdateMode::Manual).InstantTask([&] { trace.push_back("a"); });
    Tick();
    EXPECT_TRUE(trace.empty());
    // A manual manager is not among those the scenario walks, so a frame does not touch it and its
    // owner has to call Execute.
    EXPECT_EQ(KelTaskManager::Scenario().Count(), 0);
    manager.Execute();
    EXPECT_EQ(trace, std::vector<std::string>{"a"});
    // The step has run, but the finishing pass has not, so the manager is still out of the pool
    // until Kill.
    const int poolBefore = KelTaskManager::PoolCount();
    manager.Kill();
    EXPECT_EQ(KelTaskManager::PoolCount(), poolBefore + 1);
}

TEST_F(KelTaskManagerTest, BreakDropsTheAccumulatedDelay) {
    KelTaskManager& manager = KelTaskManager::Do();
    manager.Delay(1.0f).Delay(0.35f).InstantTask([&] { trace.push_back("done"); });
    Tick(0.3f);
    Tick(0.3f); // 0.6 s of the first delay accumulated
    // Break ends the current delay and moves on to the next. Without it the 0.5 s still to come
    // would be used up by the rest of the first delay, and the step would not be reached.
    manager.Break();
    Tick(0.3f);
    EXPECT_TRUE(trace.empty()) << "the second delay must run its full 0.35 s";
    Tick(0.1f); // 0.4 >= 0.35
    Tick(0.1f);
    EXPECT_EQ(trace, std::vector<std::string>{"done"});
}

// The handle stands for one chain, not for the object. Once that chain is killed the handle is
// dead, and its Kill does nothing even though the same manager is in use again.
TEST_F(KelTaskManagerTest, AStaleHandleCannotKillTheNextOwnersChain) {
    KelTaskManager& first = KelTaskManager::Do();
    first.InstantTask([] {});
    const KelTaskHandle stale = first.GetHandle();
    first.Kill();
    EXPECT_FALSE(stale.IsAlive());
    KelTaskManager& second = KelTaskManager::Do();
    ASSERT_EQ(&first, &second);
    bool ran = false;
    second.Delay(0.05f).InstantTask([&] { ran = true; });
    stale.Kill();
    Tick();
    Tick();
    EXPECT_TRUE(ran);
}

TEST_F(KelTaskManagerTest, KillingAnIdleManagerAgainDoesNotPoolItTwice) {
    KelTaskManager& manager = KelTaskManager::Do();
    manager.InstantTask([] {});
    manager.Kill();
    const int poolAfterFirstKill = KelTaskManager::PoolCount();
    manager.Kill();
    EXPECT_EQ(KelTaskManager::PoolCount(), poolAfterFirstKill);
    // A manager pooled twice would be handed to two owners at once, so two calls of Do must give
    // different objects.
    KelTaskManager& a = KelTaskManager::Do();
    KelTaskManager& b = KelTaskManager::Do();
    EXPECT_NE(&a, &b);
}

TEST_F(KelTaskManagerTest, AStepKillingOtherManagersNeitherSkipsNorDoubleTicks) {
    // Joined in order m0..m4; the walk ticks m4 first. m3's step kills m4 (already ticked), m1 and
    // m0 (not reached yet); m2 must still tick once, the killed ones not at all afterwards.
    std::vector<KelTaskManager*> managers;
    std::vector<int> ticks(5, 0);
    for (int i = 0; i < 5; ++i) {
        KelTaskManager& m = KelTaskManager::Do();
        managers.push_back(&m);
    }
    for (int i = 0; i < 5; ++i) {
        // The index is captured by value because the loop variable is gone by the time the step
        // runs.
        managers[static_cast<size_t>(i)]->Task([&, i] {
            ++ticks[static_cast<size_t>(i)];
            if (i == 3) {
                managers[4]->Kill();
                managers[1]->Kill();
                managers[0]->Kill();
            }
            return false;
        });
    }
    Tick();
    EXPECT_EQ(ticks, (std::vector<int>{0, 0, 1, 1, 1}));
    Tick();
    // On the second tick m3 calls Kill on the same managers again, which changes nothing as they
    // are already idle.
    EXPECT_EQ(ticks, (std::vector<int>{0, 0, 2, 2, 1}));
    managers[2]->Kill();
    managers[3]->Kill();
}

TEST_F(KelTaskManagerTest, AStepThatKillsItsOwnManagerEndsTheTick) {
    KelTaskManager& manager = KelTaskManager::Do();
    bool finished = false;
    manager.EventFinished.Add([&](KelTaskManager&) { finished = true; });
    manager
        .Task([&] {
            // Kill runs inside the step it cancels. The true returned afterwards must not advance
            // the pooled manager to its next step or finish it.
            manager.Kill();
            return true;
        })
        .InstantTask([&] { trace.push_back("never"); });
    Tick();
    Tick();
    EXPECT_TRUE(manager.IsInPool());
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(finished);
}

TEST_F(KelTaskManagerTest, AManagerStartedDuringTheWalkFirstTicksNextFrame) {
    KelTaskManager::Do().InstantTask([&] {
        trace.push_back("outer");
        KelTaskManager::Do().InstantTask([&] { trace.push_back("inner"); });
    });
    Tick();
    EXPECT_EQ(trace, std::vector<std::string>{"outer"});
    Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner"}));
}

// The first tick collects 0.2 s, and the two paused ones add nothing. The last tick passes no time
// at all, since running a step needs a tick and not elapsed seconds.
TEST_F(KelTaskManagerTest, PausedManagerKeepsItsDelayTime) {
    KelTaskManager& manager = KelTaskManager::Do();
    manager.Delay(0.25f).InstantTask([&] { trace.push_back("a"); });
    Tick(0.2f);
    manager.IsPaused = true;
    Tick(0.2f);
    Tick(0.2f);
    manager.IsPaused = false;
    Tick(0.05f); // 0.2 + 0.05 >= 0.25
    Tick(0.0f);
    EXPECT_EQ(trace, std::vector<std::string>{"a"});
}

TEST_F(KelTaskManagerTest, TheScenarioRunsAtPriorityMinusOneWithItsName) {
    KelTaskManager::Do().InstantTask([] {});
    KelTaskManagerScenario* scenario = KelEngine::Get<KelTaskManagerScenario>();
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->Name(), "Task Manager Scenario");
    bool found = false;
    for (const auto& entry : KelEngine::Scenario().Systems()) {
        if (entry.System == scenario) {
            found = true;
            EXPECT_EQ(entry.Priority, -1);
        }
    }
    // Without this check the test would pass when the scenario is not in the list, because the
    // priority is compared inside the loop.
    EXPECT_TRUE(found);
}
