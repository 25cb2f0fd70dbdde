/*
 * Converts between instants in Unix milliseconds and calendar fields, and between those fields and
 * ISO 8601 text. Both conversions of an instant go through a count of days since 1970-01-01, with
 * the time of day and the UTC offset handled around it in integer arithmetic. Division rounds
 * down, so instants before 1970 still get a time of day that is not negative. The parser takes
 * pieces off the front of a view and checks the calendar ranges once the text is read.
 */
#include "platform/core/DateTime.h"

#include <charconv>
#include <cstdio>

namespace Platform {
namespace {

constexpr int64_t kMillisecondsPerDay = 86400000;

// Days since 1970-01-01 of a civil date, and back (Howard Hinnant's algorithms).
int64_t DaysFromCivil(int64_t aYear, int aMonth, int aDay) {
    // Years are counted from March, so a leap day comes last and January and February belong to
    // the year before. 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097
    // + 135080 is 719468, which the last line subtracts to reach day 0.
    const int64_t y = aYear - (aMonth <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
    // 61 for May.
    const int64_t doy = (153 * (aMonth + (aMonth > 2 ? -3 : 9)) + 2) / 5 + aDay - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t aDays, int& aYear, int& aMonth, int& aDay) {
    const int64_t z = aDays + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. For day 0, doe is 135080, and (135080 - 92 +
    // 3 - 0) / 365 gives 369.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    aDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    aMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    aYear = static_cast<int>(yoe + era * 400 + (aMonth <= 2 ? 1 : 0));
}

bool IsLeap(int aYear) { return (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0; }

int DaysInMonth(int aYear, int aMonth) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // aMonth must be 1 to 12, as it indexes the table unchecked.
    return aMonth == 2 && IsLeap(aYear) ? 29 : days[aMonth - 1];
}

// C++ division truncates toward zero, so -1 / 86400000 is 0 and the correction makes it -1: one
// millisecond before 1970 falls on 1969-12-31 at 23:59:59.999.
int64_t FloorDiv(int64_t aA, int64_t aB) { return aA / aB - ((aA % aB != 0 && (aA < 0) != (aB < 0)) ? 1 : 0); }

// Reads exactly aDigits digits from the front of aText.
bool TakeNumber(std::string_view& aText, size_t aDigits, int& aOut) {
    if (aText.size() < aDigits)
        return false;
    // Checking the digits first keeps out a minus sign, which from_chars would accept. On failure
    // neither aText nor aOut has changed.
    for (size_t i = 0; i < aDigits; ++i) {
        if (aText[i] < '0' || aText[i] > '9')
            return false;
    }
    std::from_chars(aText.data(), aText.data() + aDigits, aOut);
    aText.remove_prefix(aDigits);
    return true;
}

bool Take(std::string_view& aText, char aChar) {
    if (aText.empty() || aText.front() != aChar)
        return false;
    aText.remove_prefix(1);
    return true;
}

} // namespace

DateTime DateTime::FromUnixMilliseconds(int64_t aMilliseconds, int aUtcOffsetMinutes) {
    const int64_t local = aMilliseconds + static_cast<int64_t>(aUtcOffsetMinutes) * 60000;
    const int64_t days = FloorDiv(local, kMillisecondsPerDay);
    int64_t inDay = local - days * kMillisecondsPerDay;
    DateTime result;
    CivilFromDays(days, result.year, result.month, result.day);
    result.hour = static_cast<int>(inDay / 3600000);
    inDay %= 3600000;
    result.minute = static_cast<int>(inDay / 60000);
    inDay %= 60000;
    result.second = static_cast<int>(inDay / 1000);
    result.millisecond = static_cast<int>(inDay % 1000);
    result.utcOffsetMinutes = aUtcOffsetMinutes;
    return result;
}

int64_t DateTime::ToUnixMilliseconds() const {
    const int64_t days = DaysFromCivil(year, month, day);
    const int64_t local = days * kMillisecondsPerDay + hour * 3600000LL + minute * 60000LL + second * 1000LL + millisecond;
    return local - static_cast<int64_t>(utcOffsetMinutes) * 60000;
}

int64_t DateTime::ToUnixSeconds() const { return FloorDiv(ToUnixMilliseconds(), 1000); }

int DateTime::DayOfWeek() const {
    const int64_t days = DaysFromCivil(year, month, day);
    // days % 7 lies in -6..6, so adding 11 keeps the sum positive. Day 0 gives 11 % 7 = 4,
    // Thursday; day -1 gives 10 % 7 = 3, Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
}

int DateTime::DayOfYear() const { return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1; }

std::string DateTime::ToIso8601() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute, second, millisecond);
    std::string out = buffer;
    if (utcOffsetMinutes == 0) {
        return out + "Z";
    }
    // The sign is printed separately, so the parts must be positive: -90 becomes "-01:30".
    const int offset = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return out + buffer;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view aText, int aDefaultOffsetMinutes) {
    DateTime result;
    result.utcOffsetMinutes = aDefaultOffsetMinutes;
    std::string_view text = aText;
    if (!TakeNumber(text, 4, result.year) || !Take(text, '-') || !TakeNumber(text, 2, result.month) || !Take(text, '-') ||
        !TakeNumber(text, 2, result.day)) {
        return std::nullopt;
    }
    if (Take(text, 'T') || Take(text, ' ')) {
        if (!TakeNumber(text, 2, result.hour) || !Take(text, ':') || !TakeNumber(text, 2, result.minute)) {
            return std::nullopt;
        }
        if (Take(text, ':')) {
            if (!TakeNumber(text, 2, result.second))
                return std::nullopt;
            if (Take(text, '.')) {
                if (!TakeNumber(text, 3, result.millisecond))
                    return std::nullopt;
            }
        }
        if (Take(text, 'Z')) {
            result.utcOffsetMinutes = 0;
        } else if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            const int sign = text.front() == '-' ? -1 : 1;
            text.remove_prefix(1);
            int hours = 0;
            int minutes = 0;
            if (!TakeNumber(text, 2, hours) || !Take(text, ':') || !TakeNumber(text, 2, minutes) || hours > 14 || minutes > 59) {
                return std::nullopt;
            }
            result.utcOffsetMinutes = sign * (hours * 60 + minutes);
        }
    }
    // Leftover text is an error, which also rejects an offset after a bare date. The month is
    // checked before DaysInMonth uses it.
    if (!text.empty() || result.month < 1 || result.month > 12 || result.day < 1 || result.day > DaysInMonth(result.year, result.month) ||
        result.hour > 23 || result.minute > 59 || result.second > 59) {
        return std::nullopt;
    }
    return result;
}

} // namespace Platform
