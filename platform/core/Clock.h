#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/DateTime.h"

namespace Platform {

/// The wall clocks: UTC and the device's local time. Both can be overridden (tests, `--clock`);
/// an overridden clock stands still unless advanced. Safe from any thread.
class Clock {
public:
    [[nodiscard]] static DateTime UtcNow();
    /// Local time with the device's current UTC offset.
    [[nodiscard]] static DateTime LocalNow();
    /// Whole seconds since 1970-01-01 00:00 UTC.
    [[nodiscard]] static int64_t UnixSeconds() { return UtcNow().ToUnixSeconds(); }

    /// Fixes both clocks at one instant: local time reads aLocal, UTC the same instant at offset 0.
    static void SetFixed(const DateTime& aLocal);
    /// Fixes the UTC clock only (milliseconds since 1970); none restores the system clock.
    static void OverrideUtc(std::optional<int64_t> aUnixMilliseconds);
    /// Fixes the local clock only; none restores the system clock.
    static void OverrideLocal(std::optional<DateTime> aLocal);
    /// Moves every overridden clock forward (no effect on the system clock).
    static void Advance(int64_t aMilliseconds);
    /// Back to the system clocks.
    static void ClearOverrides();
    [[nodiscard]] static bool IsOverridden();
};

} // namespace Platform
