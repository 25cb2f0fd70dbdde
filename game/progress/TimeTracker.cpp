/*
 * Measures elapsed game time with pauses taken out, and formats seconds as clock text. Start,
 * Stop, Pause and Resume only note clock readings and flags; Execute moves the end time while the
 * tracker is active, and RawTime is derived from those readings. Split feeds both the cached parts
 * and Format.
 */
#include "game/progress/TimeTracker.h"

#include <array>
#include <cmath>

#include "platform/core/Time.h"

namespace Vexmire {

namespace {

struct Parts {
    double minutes, seconds, hundredths;
};

// The seconds keep their fraction: 75.25 gives 1 minute, 15.25 seconds and 25 hundredths.
Parts Split(double aRaw) { return {std::floor(aRaw / 60.0), std::fmod(aRaw, 60.0), std::fmod(aRaw * 100.0, 100.0)}; }

// One "{n}" or "{n:00…}" item: the whole part of the number (a clock never shows a second it has
// not reached; the small margin absorbs float error such as 0.29 s reading 28.99998 hundredths),
// padded to the count of zeros.
std::string Item(double aValue, std::string_view aPattern) {
    const auto whole = static_cast<long long>(std::floor(aValue + 1e-3));
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    // Only the pattern's length counts, not its characters.
    const size_t width = aPattern.size();
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return whole < 0 ? "-" + digits : digits;
}

} // namespace

float TimeTracker::Clock() { return static_cast<float>(Platform::Time::SinceStart()); }

void TimeTracker::Start() {
    if (_isStarted)
        return;
    // Also drops a pause left open by an earlier Stop, which would otherwise keep the new run
    // inactive.
    Reset();
    _startTime = _endTime = Clock();
    _isStarted = true;
}

void TimeTracker::Stop() {
    if (!_isStarted)
        return;
    _endTime = Clock();
    _isStarted = false;
}

void TimeTracker::Pause() {
    if (!_isStarted || _isPaused)
        return;
    _startPause = Clock();
    _isPaused = true;
}

void TimeTracker::Resume() {
    if (!_isPaused)
        return;
    // Started at 10, paused at 14 and resumed at 20, this adds 6; once Execute runs at 25, RawTime
    // is 25 - 10 - 6 = 9.
    _pausedTime += Clock() - _startPause;
    _isPaused = false;
}

void TimeTracker::Reset() {
    *this = TimeTracker();
    UpdateParts();
}

void TimeTracker::Execute() {
    if (!IsActive())
        return;
    _endTime = Clock();
    UpdateParts();
}

void TimeTracker::UpdateParts() {
    const Parts parts = Split(RawTime());
    _minutes = static_cast<float>(parts.minutes);
    _seconds = static_cast<float>(parts.seconds);
    _fraction = static_cast<float>(parts.hundredths);
}

std::string TimeTracker::Format(float aRawValue, std::string_view aFormat) {
    const std::string_view format = aFormat.empty() ? std::string_view(DefaultFormat) : aFormat;
    const Parts parts = Split(aRawValue);
    const std::array<double, 3> values{parts.minutes, parts.seconds, parts.hundredths};
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Tested before items, so that a doubled brace is never read as the start of one.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c; // "{{" and "}}"
            ++i;
            continue;
        }
        const size_t close = c == '{' ? format.find('}', i) : std::string_view::npos;
        // An item is a digit 0 to 2 followed directly by the closing brace or a colon. Anything
        // else, such as "{3}" or an unclosed brace, is copied as plain text.
        const bool item = close != std::string_view::npos && close > i + 1 && format[i + 1] >= '0' && format[i + 1] <= '2' &&
                          (close == i + 2 || format[i + 2] == ':');
        if (!item) {
            out += c;
            continue;
        }
        // In "{1:00}" the pattern starts three characters after the brace and is two long. "{1}"
        // needs its own case, since close - i - 3 would wrap around below zero.
        const std::string_view pattern = close == i + 2 ? std::string_view() : format.substr(i + 3, close - i - 3);
        out += Item(values[static_cast<size_t>(format[i + 1] - '0')], pattern);
        // The loop's increment then steps past the closing brace.
        i = close;
    }
    return out;
}

} // namespace Vexmire
