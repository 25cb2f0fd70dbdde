/*
 * Keeps the frame clock in one shared state that BeginFrame advances once per frame. The loop then
 * calls BeginFixedStep until it returns false, running one step for each true, so that fixed time
 * catches up with game time. EndFixedSteps clears the in-step flag when that loop is left early.
 * Nothing here locks.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/LogSink.h"

namespace Platform {
namespace {

// Steps that fall due within this much of a frame's time still run: sums of 1/60 drift.
constexpr double kTimeTolerance = 1e-7;

struct TimeState {
    double unscaledDelta = 0.0;
    double delta = 0.0;
    float scale = 1.0f;
    float fixedDelta = 0.02f;
    float maximumDelta = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    int64_t frame = 0;
    bool inFixedStep = false;
    int targetFrameRate = 60;
    int fixedStepsThisFrame = 0;
};

TimeState& State() {
    static TimeState state;
    return state;
}

} // namespace

float Time::DeltaTime() {
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDelta : static_cast<float>(s.delta);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(State().unscaledDelta); }
float Time::TimeScale() { return State().scale; }
float Time::FixedDeltaTime() { return State().fixedDelta; }
float Time::MaximumDeltaTime() { return State().maximumDelta; }
// Switches clocks together with DeltaTime, so code run in a fixed step sees a matching time and
// delta.
double Time::SinceStart() { return State().inFixedStep ? State().fixedTime : State().time; }
double Time::UnscaledSinceStart() { return State().unscaledTime; }
double Time::FixedTime() { return State().fixedTime; }
double Time::Realtime() { return State().realtime; }
int64_t Time::FrameCount() { return State().frame; }
bool Time::InFixedStep() { return State().inFixedStep; }
int Time::TargetFrameRate() { return State().targetFrameRate; }

void Time::SetTimeScale(float aScale) {
    // The negated comparison also catches NaN. Zero is accepted and stops game time, so no new
    // fixed steps fall due.
    if (!(aScale >= 0.0f) || !std::isfinite(aScale)) {
        LogSink::Write(LogSeverity::Warning,
                       "[Time] Time scale " + std::to_string(aScale) + " refused; it stays " + std::to_string(State().scale));
        return;
    }
    State().scale = aScale;
}

void Time::SetFixedDeltaTime(float aSeconds) {
    if (!(aSeconds > 0.0f) || !std::isfinite(aSeconds)) {
        LogSink::Write(LogSeverity::Warning, "[Time] Fixed step " + std::to_string(aSeconds) + " s refused; it stays " +
                                                 std::to_string(State().fixedDelta) + " s");
        return;
    }
    State().fixedDelta = aSeconds;
}

void Time::SetMaximumDeltaTime(float aSeconds) {
    // NaN is refused, but infinity passes and lifts the cap.
    if (!(aSeconds > 0.0f)) {
        LogSink::Write(LogSeverity::Warning, "[Time] Maximum delta " + std::to_string(aSeconds) + " s refused");
        return;
    }
    State().maximumDelta = aSeconds;
}

void Time::SetTargetFrameRate(int aFramesPerSecond) { State().targetFrameRate = std::max(0, aFramesPerSecond); }

void Time::BeginFrame(double aUnscaledDelta, double aRealtime) {
    TimeState& s = State();
    // The cap applies before scaling: with a cap of 1/3 s and scale 2, delta can reach 2/3 s. A
    // negative delta becomes 0, so time does not run backwards.
    s.unscaledDelta = std::clamp(aUnscaledDelta, 0.0, static_cast<double>(s.maximumDelta));
    s.delta = s.unscaledDelta * static_cast<double>(s.scale);
    s.unscaledTime += s.unscaledDelta;
    s.time += s.delta;
    s.realtime = aRealtime;
    s.fixedStepsThisFrame = 0;
    ++s.frame;
}

bool Time::BeginFixedStep() {
    TimeState& s = State();
    const double step = s.fixedDelta;
    // From zero, a 0.05 s frame with 0.02 s steps runs two; the third would end at 0.06. The
    // unused 0.01 s remains as the gap between the two clocks and counts towards the next frame.
    if (s.fixedTime + step > s.time + kTimeTolerance) {
        s.inFixedStep = false;
        return false;
    }
    s.fixedTime += step;
    s.inFixedStep = true;
    ++s.fixedStepsThisFrame;
    return true;
}

void Time::EndFixedSteps() { State().inFixedStep = false; }

void Time::Reset() {
    // The frame rate target survives a reset; scale, step length and cap return to their defaults.
    const int target = State().targetFrameRate;
    State() = TimeState{};
    State().targetFrameRate = target;
}

} // namespace Platform
