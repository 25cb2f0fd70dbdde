#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// A calendar reading of an instant at a UTC offset (proleptic Gregorian calendar).
struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int second = 0; // 0..59
    int millisecond = 0;
    int utcOffsetMinutes = 0; // local minus UTC: +60 for Central European winter time

    /// The reading of an instant (milliseconds since 1970-01-01 00:00 UTC) at an offset.
    [[nodiscard]] static DateTime FromUnixMilliseconds(int64_t aMilliseconds, int aUtcOffsetMinutes = 0);
    /// The instant this reading stands for.
    [[nodiscard]] int64_t ToUnixMilliseconds() const;
    /// Whole seconds since 1970-01-01 00:00 UTC, rounded down.
    [[nodiscard]] int64_t ToUnixSeconds() const;
    /// The same instant read at another offset.
    [[nodiscard]] DateTime AtOffset(int aUtcOffsetMinutes) const { return FromUnixMilliseconds(ToUnixMilliseconds(), aUtcOffsetMinutes); }
    [[nodiscard]] DateTime AddMilliseconds(int64_t aMilliseconds) const {
        return FromUnixMilliseconds(ToUnixMilliseconds() + aMilliseconds, utcOffsetMinutes);
    }
    /// 0 Sunday .. 6 Saturday.
    [[nodiscard]] int DayOfWeek() const;
    /// 1 for the first of January.
    [[nodiscard]] int DayOfYear() const;

    /// "2026-12-24T18:00:00.000+01:00", or with "Z" at offset 0.
    [[nodiscard]] std::string ToIso8601() const;
    /// Reads "YYYY-MM-DD", optionally followed by "THH:MM", ":SS", ".fff" and "Z" or "+HH:MM" / "-HH:MM"
    /// (a space may stand for the T). Without an offset the reading takes aDefaultOffsetMinutes.
    /// None for anything else or an impossible date.
    [[nodiscard]] static std::optional<DateTime> ParseIso8601(std::string_view aText, int aDefaultOffsetMinutes = 0);

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace Platform
