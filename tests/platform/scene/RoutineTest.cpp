/*
 * Checks how coroutines started on a component wait, resume and end as the harness steps its clock
 * by 1/60 s a frame. Host offers one routine for each kind of wait and writes down what happened,
 * either as the frame in which it ended or as lines in its log. The tests start a routine, step an
 * exact number of frames and compare, so their counts depend on whether a frame passed before the
 * start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

namespace {

struct Host : SceneComponent {
    std::vector<std::string> log;
    // Stays -1 while a wait is still running; frame numbers are never negative.
    int64_t endedAt = -1;

    Routine WaitReal(double aSeconds) {
        co_await RealSeconds{aSeconds};
        endedAt = Time::FrameCount();
    }
    Routine WaitGame(double aSeconds) {
        co_await Seconds{aSeconds};
        endedAt = Time::FrameCount();
    }
    Routine Frames(int aCount) {
        for (int i = 0; i < aCount; ++i) {
            log.push_back("frame " + std::to_string(Time::FrameCount()));
            co_await NextFrame{};
        }
        log.push_back("done " + std::to_string(Time::FrameCount()));
    }
    // The flag is read through the pointer while waiting, so it must outlive the routine.
    Routine WaitFlag(const bool* aFlag) {
        co_await Until{[aFlag] { return *aFlag; }};
        endedAt = Time::FrameCount();
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await NextFrame{};
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer end");
    }
    Routine Fixed() {
        co_await NextFixedStep{};
        log.push_back("fixed " + std::to_string(Time::FrameCount()) + (Time::InFixedStep() ? " in step" : ""));
    }
    // Never returns, so it ends only when it is stopped or its owner goes.
    Routine Forever() {
        while (true) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine Failing() {
        // Waiting first makes the exception come from a later frame's resume and not from
        // StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

Host& MakeHost() { return SceneObject::Create("host").AddComponent<Host>(); }

} // namespace

TEST(Routine, RealSecondsEndAfterThirtyFramesEvenAtTimeScaleZero) {
    TestHarness harness;
    Time::SetTimeScale(0.0f);
    Host& host = MakeHost();
    harness.Step(1);
    const int64_t startFrame = Time::FrameCount();
    host.StartRoutine(host.WaitReal(0.5));
    // 29 frames are 0.483 s, just short of the half second; the next one completes it.
    harness.Step(29);
    EXPECT_EQ(host.endedAt, -1);
    harness.Step(1);
    EXPECT_EQ(host.endedAt, startFrame + 30);
}

TEST(Routine, GameSecondsFollowTheTimeScale) {
    TestHarness harness;
    Host& host = MakeHost();
    host.StartRoutine(host.WaitGame(0.5));
    harness.Step(30);
    EXPECT_EQ(host.endedAt, 30);

    host.endedAt = -1;
    Time::SetTimeScale(0.0f);
    host.StartRoutine(host.WaitGame(0.1));
    // Two seconds of frames pass, but at scale 0 they add no game time, so the full 0.1 s, or 6
    // frames, is still to wait afterwards.
    harness.Step(120);
    EXPECT_EQ(host.endedAt, -1);
    Time::SetTimeScale(1.0f);
    harness.Step(6);
    EXPECT_EQ(host.endedAt, 30 + 120 + 6);
}

TEST(Routine, RunsToItsFirstWaitAtOnceThenOncePerFrame) {
    TestHarness harness;
    Host& host = MakeHost();
    harness.Step(1);
    host.StartRoutine(host.Frames(2));
    // The first entry is there before any further step: starting runs the routine up to its first
    // wait.
    EXPECT_EQ(host.log, (std::vector<std::string>{"frame 1"}));
    harness.Step(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"frame 1", "frame 2", "done 3"}));
    EXPECT_EQ(Routines::Count(), 0);
}

TEST(Routine, WaitsUntilAConditionHolds) {
    TestHarness harness;
    Host& host = MakeHost();
    bool flag = false;
    host.StartRoutine(host.WaitFlag(&flag));
    harness.Step(5);
    EXPECT_EQ(host.endedAt, -1);
    flag = true;
    harness.Step(1);
    EXPECT_EQ(host.endedAt, 6);
}

TEST(Routine, RunsANestedRoutineToItsEnd) {
    TestHarness harness;
    Host& host = MakeHost();
    host.StartRoutine(host.Outer());
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer start", "inner start"}));
    harness.Step(1);
    // The end of the inner routine resumes the outer one within the same frame.
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST(Routine, ResumesAfterTheNextFixedStepAndNotAtTimeScaleZero) {
    TestHarness harness;
    Host& host = MakeHost();
    Time::SetTimeScale(0.0f);
    host.StartRoutine(host.Fixed());
    harness.Step(10);
    EXPECT_TRUE(host.log.empty());
    Time::SetTimeScale(1.0f);
    harness.Step(2); // 2/60 s: the first 0.02 s step falls in the second frame
    EXPECT_EQ(host.log, (std::vector<std::string>{"fixed 12 in step"}));
}

TEST(Routine, EndsWhenItsObjectSwitchesOffButNotWhenOnlyTheComponentIsDisabled) {
    TestHarness harness;
    Host& host = MakeHost();
    const RoutineId id = host.StartRoutine(host.Forever());
    harness.Step(2);
    host.SetEnabled(false);
    harness.Step(1);
    EXPECT_TRUE(Routines::IsRunning(id));
    // One tick at the start, two in the enabled frames and one more while the component was
    // disabled.
    EXPECT_EQ(host.log.size(), 4u);
    host.GetSceneObject().SetActive(false);
    EXPECT_FALSE(Routines::IsRunning(id));
    host.GetSceneObject().SetActive(true);
    harness.Step(3);
    EXPECT_EQ(host.log.size(), 4u); // switching on again does not bring it back
}

TEST(Routine, EndsWithItsDestroyedOwnerAndCanBeStopped) {
    TestHarness harness;
    Host& host = MakeHost();
    const RoutineId first = host.StartRoutine(host.Forever());
    host.StopRoutine(first);
    EXPECT_FALSE(Routines::IsRunning(first));
    host.StartRoutine(host.Forever());
    // The stopped routine no longer counts, only the new one.
    EXPECT_EQ(Routines::Count(), 1);
    Destroy(&host.GetSceneObject());
    harness.Step(1);
    EXPECT_EQ(Routines::Count(), 0);
}

TEST(Routine, IsRefusedOnAnInactiveObjectAndAFailureEndsOnlyItself) {
    TestHarness harness;
    Host& host = MakeHost();
    ScopedLogCapture capture;
    host.GetSceneObject().SetActive(false);
    // An id of 0 means that no routine was started.
    EXPECT_EQ(host.StartRoutine(host.Forever()), 0u);
    EXPECT_TRUE(capture.Contains("not started"));
    host.GetSceneObject().SetActive(true);
    host.StartRoutine(host.Failing());
    host.StartRoutine(host.Frames(3));
    // The failure is logged in the first of these frames, and the other routine on the same host
    // still runs to its end.
    harness.Step(4);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(host.log.back(), "done 3"); // started before the first frame
}
