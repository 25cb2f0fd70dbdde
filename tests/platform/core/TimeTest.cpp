/*
 * Checks how frame time turns into fixed steps and into a scaled and an unscaled clock. The
 * harness advances the loop by a set frame length, while a component in the scene records how
 * often its callbacks ran and which delta they saw. Scaled time decides the number of fixed steps;
 * the frame count and the unscaled clock ignore the scale.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"

using namespace Platform;

namespace {

// Records what the loop calls on it. The deltas start at -1, so a callback that never ran can be
// told from one that saw a delta of 0, as happens at time scale 0.
struct StepCounter : SceneComponent {
    int fixedSteps = 0;
    int frames = 0;
    float lastDelta = -1.0f;
    float lastFixedDelta = -1.0f;
    void OnFixedStep() override {
        ++fixedSteps;
        lastFixedDelta = Time::DeltaTime();
    }
    void OnFrame() override {
        ++frames;
        lastDelta = Time::DeltaTime();
    }
};

} // namespace

TEST(Time, CountsFixedStepsForTheFrameTimeAndScale) {
    // The expected steps are frames * frameSeconds * timeScale / fixedStep, for example 60 * 1/60
    // * 0.5 / 0.02 = 25. Time left over in a frame has to carry into the next, since one frame of
    // 1/60 s is shorter than a 0.02 s step.
    const struct {
        const char* name;
        double frameSeconds;
        float fixedStep;
        float timeScale;
        int frames;
        int expectedFixedSteps;
    } cases[] = {
        {"60 frames of 1/60 s, 0.02 s step", 1.0 / 60.0, 0.02f, 1.0f, 60, 50},
        {"time scale 0 runs none", 1.0 / 60.0, 0.02f, 0.0f, 60, 0},
        {"time scale 0.5 halves them", 1.0 / 60.0, 0.02f, 0.5f, 60, 25},
        {"a step equal to the frame, one per frame", 0.02, 0.02f, 1.0f, 100, 100},
        {"slow frames run several", 0.1, 0.02f, 1.0f, 10, 50},
    };
    for (const auto& c : cases) {
        HarnessOptions options;
        options.frameSeconds = c.frameSeconds;
        options.fixedStepSeconds = c.fixedStep;
        TestHarness harness(options);
        Time::SetTimeScale(c.timeScale);
        StepCounter& counter = SceneObject::Create("counter").AddComponent<StepCounter>();
        harness.Step(c.frames);
        EXPECT_EQ(counter.fixedSteps, c.expectedFixedSteps) << c.name;
        EXPECT_EQ(counter.frames, c.frames) << c.name;
        EXPECT_FLOAT_EQ(counter.lastDelta, static_cast<float>(c.frameSeconds) * c.timeScale) << c.name;
        // At scale 0 OnFixedStep never runs and lastFixedDelta keeps its -1.
        if (c.expectedFixedSteps > 0) {
            EXPECT_FLOAT_EQ(counter.lastFixedDelta, c.fixedStep) << c.name;
        }
        EXPECT_NEAR(Time::UnscaledDeltaTime(), c.frameSeconds, 1e-6) << c.name;
        EXPECT_EQ(Time::FrameCount(), c.frames) << c.name;
        EXPECT_NEAR(Time::Realtime(), c.frameSeconds * c.frames, 1e-9) << c.name;
    }
}

TEST(Time, ScaledTimeStandsStillAtScaleZeroWhileUnscaledRuns) {
    TestHarness harness;
    harness.Step(30);
    Time::SetTimeScale(0.0f);
    harness.Step(30);
    // The first 30 frames give 0.5 s on both clocks; the next 30 add 0.5 s to the unscaled one
    // only.
    EXPECT_NEAR(Time::SinceStart(), 0.5, 1e-9);
    EXPECT_NEAR(Time::UnscaledSinceStart(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
}

TEST(Time, CapsAStalledFrameAndRefusesBadSettings) {
    HarnessOptions options;
    options.frameSeconds = 2.0; // a stall
    TestHarness harness(options);
    StepCounter& counter = SceneObject::Create("counter").AddComponent<StepCounter>();
    harness.Step(1);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime(), 1e-6);
    // 0.3333 / 0.02 is 16.67, so 16 whole steps run. Without the cap the 2 s frame would ask for
    // 100.
    EXPECT_EQ(counter.fixedSteps, 16); // 1/3 s of 0.02 s steps

    ScopedLogCapture capture;
    // Each refused setting keeps its earlier value and logs one line, hence the count of 2.
    Time::SetTimeScale(-1.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(capture.Count("[Time]"), 2);
}
