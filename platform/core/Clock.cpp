/*
 * Supplies the current UTC and local time, with optional overrides that replace the system clock.
 * UTC and local overrides are stored separately, and a local one takes precedence in LocalNow.
 * They share one state behind a mutex that is not recursive, so no method here may call another
 * public one while holding the lock.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace Platform {
namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<int64_t> utc;
    std::optional<DateTime> local;
};

ClockState& State() {
    static ClockState state;
    return state;
}

int64_t SystemUnixMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemOffsetMinutes(int64_t aUnixMilliseconds) {
    const auto seconds = static_cast<time_t>(aUnixMilliseconds / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    // tm_gmtoff is in seconds east of UTC, so 19800 becomes 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

} // namespace

DateTime Clock::UtcNow() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return DateTime::FromUnixMilliseconds(state.utc.value_or(SystemUnixMilliseconds()), 0);
}

DateTime Clock::LocalNow() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.local) {
        return *state.local;
    }
    // With only UTC overridden, local time still uses the system's zone, with the offset in force
    // at that overridden instant.
    const int64_t now = state.utc.value_or(SystemUnixMilliseconds());
    return DateTime::FromUnixMilliseconds(now, SystemOffsetMinutes(now));
}

void Clock::SetFixed(const DateTime& aLocal) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.local = aLocal;
    // Setting both keeps UtcNow and LocalNow on the same instant; OverrideUtc and OverrideLocal
    // each change one and leave the other.
    state.utc = aLocal.ToUnixMilliseconds();
}

void Clock::OverrideUtc(std::optional<int64_t> aUnixMilliseconds) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.utc = aUnixMilliseconds;
}

void Clock::OverrideLocal(std::optional<DateTime> aLocal) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.local = aLocal;
}

// Moves only the overrides that are set; without one, the system clock runs on unaffected.
void Clock::Advance(int64_t aMilliseconds) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.utc) {
        *state.utc += aMilliseconds;
    }
    if (state.local) {
        state.local = state.local->AddMilliseconds(aMilliseconds);
    }
}

void Clock::ClearOverrides() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.utc.reset();
    state.local.reset();
}

bool Clock::IsOverridden() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return state.utc.has_value() || state.local.has_value();
}

} // namespace Platform
