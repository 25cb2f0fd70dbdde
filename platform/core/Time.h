#pragma once
#include <cstdint>

namespace Platform {

/// The frame clock (static; main thread). Game time is scaled by `TimeScale`; unscaled and real
/// time are not. Inside a fixed step `DeltaTime` is the fixed step.
class Time {
public:
    /// Scaled seconds of this frame (the fixed step inside a fixed step); 0 at time scale 0.
    [[nodiscard]] static float DeltaTime();
    /// Seconds of this frame regardless of the time scale (capped at MaximumDeltaTime).
    [[nodiscard]] static float UnscaledDeltaTime();
    [[nodiscard]] static float TimeScale();
    /// >= 0; a negative value is refused with a warning.
    static void SetTimeScale(float aScale);
    /// Seconds of game time per fixed step (0.02 unless the project or --fixed-dt says otherwise).
    [[nodiscard]] static float FixedDeltaTime();
    /// > 0; other values are refused with a warning.
    static void SetFixedDeltaTime(float aSeconds);
    /// The cap on one frame's delta, so a stall does not run a burst of fixed steps (seconds, > 0).
    [[nodiscard]] static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float aSeconds);

    /// Scaled game time at the start of this frame, seconds since the run began.
    [[nodiscard]] static double SinceStart();
    /// Unscaled time at the start of this frame.
    [[nodiscard]] static double UnscaledSinceStart();
    /// Game time of the last fixed step (in a fixed step: of that step).
    [[nodiscard]] static double FixedTime();
    /// Real seconds since the run began: the wall clock in a normal run, the stepped clock in a
    /// stepped one (tests, --fixed-dt), so it stays deterministic there.
    [[nodiscard]] static double Realtime();
    /// Frames begun so far: 1 during the first frame.
    [[nodiscard]] static int64_t FrameCount();
    [[nodiscard]] static bool InFixedStep();

    /// Frames per second a window run is paced to; 0 leaves pacing to the display.
    [[nodiscard]] static int TargetFrameRate();
    static void SetTargetFrameRate(int aFramesPerSecond);

    // The frame loop's steps.
    static void BeginFrame(double aUnscaledDelta, double aRealtime);
    /// Starts the next fixed step of this frame if one is due; false when none is left.
    static bool BeginFixedStep();
    static void EndFixedSteps();
    /// Back to the start of a run (tests).
    static void Reset();
};

} // namespace Platform
