/*
 * Checks how background jobs hand their results back to the main thread. The job body runs on a
 * worker, while its continuation is held until the main thread pumps or waits for all jobs. Both
 * calls return how many jobs they completed. The mode and the pending jobs are shared static
 * state, so each test drains what it started.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/LogSink.h"
#include "platform/core/Tasks.h"

using namespace Platform;

TEST(Tasks, WorkRunsOnAWorkerAndCompletesOnlyWhenPumped) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    std::thread::id thenThread;
    int result = 0;
    auto task = Tasks::Run([&] {
                    workThread = std::this_thread::get_id();
                    return 21 * 2;
                }).Then([&](int aValue) {
        thenThread = std::this_thread::get_id();
        result = aValue;
    });
    // IsDone turns true once the work has finished, before the continuation has run, so result is
    // still 0 after this loop.
    while (!task.IsDone())
        std::this_thread::yield();
    EXPECT_EQ(result, 0); // nothing runs on the main thread until the pump
    EXPECT_EQ(Tasks::PumpMainThread(), 1);
    EXPECT_EQ(result, 42);
    EXPECT_NE(workThread, mainThread);
    EXPECT_EQ(thenThread, mainThread);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(Tasks::PumpMainThread(), 0);
}

TEST(Tasks, DeterministicModeCompletesEveryJobAtTheNextPumpInStartOrder) {
    Tasks::SetMode(TaskMode::Deterministic);
    std::vector<int> order;
    for (int i = 0; i < 20; ++i) {
        Tasks::Run([i] {
            std::this_thread::sleep_for(std::chrono::microseconds((20 - i) * 100)); // later jobs finish first
            return i;
        }).Then([&order](int aValue) { order.push_back(aValue); });
    }
    // No wait comes before this call, so in deterministic mode the pump itself has to hold until
    // all 20 started jobs are finished.
    EXPECT_EQ(Tasks::PumpMainThread(), 20);
    // Restored ahead of the ASSERT, which leaves the test on failure and would otherwise keep
    // later tests in deterministic mode.
    Tasks::SetMode(TaskMode::Free);
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

TEST(Tasks, VoidJobsFailuresAndLateThen) {
    ScopedLogCapture capture;
    std::atomic<int> ran{0};
    bool continued = false;
    auto plain = Tasks::Run([&] { ++ran; });
    // The explicit int is needed: a body that only throws deduces void, and the continuation below
    // takes an int.
    auto failing = Tasks::Run([]() -> int { throw std::runtime_error("disk full"); });
    bool failedContinued = false;
    failing.Then([&](int) { failedContinued = true; });
    while (!plain.IsDone())
        std::this_thread::yield();
    plain.Then([&] { continued = true; }); // attached after the work finished: still runs
    // The failed job counts as well, although its continuation is skipped.
    EXPECT_EQ(Tasks::WaitAll(), 2);
    EXPECT_EQ(ran.load(), 1);
    EXPECT_TRUE(continued);
    EXPECT_FALSE(failedContinued);
    EXPECT_TRUE(capture.Contains("[Tasks] A worker job failed (disk full)"));
    EXPECT_EQ(Tasks::PendingCount(), 0);
}

TEST(Tasks, ContinuationsMayStartMoreJobs) {
    std::vector<std::string> steps;
    Tasks::Run([] { return std::string("first"); }).Then([&steps](std::string aText) {
        steps.push_back(aText);
        Tasks::Run([] { return std::string("second"); }).Then([&steps](std::string aNext) { steps.push_back(aNext); });
    });
    // The second job starts from inside a continuation, during the drain, and WaitAll must pick it
    // up too.
    Tasks::WaitAll();
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
}
