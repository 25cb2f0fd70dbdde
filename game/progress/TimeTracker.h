#pragma once
#include <string>
#include <string_view>

namespace Vexmire {

/// A pausable stopwatch on the engine's scaled game clock (Platform::Time::SinceStart), so it
/// stands still while the time scale is 0. `Execute` each frame moves its end to the clock.
class TimeTracker {
public:
    static constexpr const char* DefaultFormat = "{0:00}:{1:00}.{2:00}";

    /// Nothing while running; otherwise starts from zero.
    void Start();
    /// Freezes the time; an open pause is not added, so RawTime includes it.
    void Stop();
    void Pause();
    /// Works on a paused tracker even when it was stopped meanwhile.
    void Resume();
    /// Back to stopped with zero time.
    void Reset();
    void Execute();

    /// Elapsed seconds less the pauses.
    [[nodiscard]] float RawTime() const { return _endTime - _startTime - _pausedTime; }
    [[nodiscard]] float RawPause() const { return _pausedTime; }
    [[nodiscard]] bool IsActive() const { return _isStarted && !_isPaused; }
    [[nodiscard]] bool IsStarted() const { return _isStarted; }
    [[nodiscard]] bool IsPaused() const { return _isPaused; }
    [[nodiscard]] float Minutes() const { return _minutes; }
    [[nodiscard]] float Seconds() const { return _seconds; }
    [[nodiscard]] float Fraction() const { return _fraction; }

    /// aRawValue seconds through aFormat (DefaultFormat when empty) with {0} the whole minutes,
    /// {1} the seconds within the minute and {2} the hundredths; "{n:00}" pads with zeros to the
    /// number of zeros, showing whole units only. So 75.25 reads "01:15.25" and 3599.995 "59:59.99".
    [[nodiscard]] static std::string Format(float aRawValue, std::string_view aFormat = {});
    [[nodiscard]] std::string Output() const { return Format(RawTime()); }

private:
    static float Clock();
    void UpdateParts();

    bool _isStarted = false;
    bool _isPaused = false;
    float _startTime = 0.0f;
    float _endTime = 0.0f;
    float _startPause = 0.0f;
    float _pausedTime = 0.0f;
    float _minutes = 0.0f;
    float _seconds = 0.0f;
    float _fraction = 0.0f;
};

} // namespace Vexmire
