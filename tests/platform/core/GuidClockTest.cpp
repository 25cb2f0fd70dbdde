/*
 * Checks identifier generation and parsing, calendar arithmetic with UTC offsets, and a clock
 * whose time can be overridden. Date values carry their own offset, so the tests compare both the
 * displayed fields and the instant behind them. The identifier seed and the clock overrides are
 * static state; the clock test fixes the time, advances it, then drops first the local override
 * and finally both. Its last checks run against the real clock.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"

using namespace Platform;

TEST(Guid, NewGuidsAreDistinctVersionFourInLowercaseText) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string text = Guid::New().ToString();
        ASSERT_EQ(text.size(), 36u);
        // The text has groups of 8, 4, 4, 4 and 12 digits, which puts hyphens at 8, 13, 18 and 23.
        // Position 14 opens the third group and holds the version digit.
        for (size_t p : {8u, 13u, 18u, 23u})
            EXPECT_EQ(text[p], '-');
        EXPECT_EQ(text[14], '4');
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, SeededSequencesRepeat) {
    Guid::Seed(5);
    const Guid a = Guid::New();
    Guid::Seed(5);
    EXPECT_EQ(Guid::New(), a);
}

TEST(Guid, ParsesTheUsualFormsAndRejectsTheRest) {
    const Guid guid = *Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(guid.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    // Accepted variations are upper case, matching braces or parentheses, no hyphens, and
    // surrounding white space. They must yield the same value, not merely parse.
    for (const char* same : {"{0F8FAD5B-D9CB-469F-A165-70867728950E}", "(0f8fad5b-d9cb-469f-a165-70867728950e)",
                             "0f8fad5bd9cb469fa16570867728950e", "  0f8fad5b-d9cb-469f-a165-70867728950e\n"}) {
        const auto parsed = Guid::Parse(same);
        ASSERT_TRUE(parsed.has_value()) << same;
        EXPECT_EQ(*parsed, guid) << same;
    }
    // In order: empty, one digit short, a letter where a hyphen belongs, a digit outside
    // hexadecimal, and brackets that do not match.
    for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165x70867728950e",
                            "0f8fad5b-d9cb-469f-a165-70867728950g", "{0f8fad5b-d9cb-469f-a165-70867728950e)"}) {
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;
    }
    EXPECT_TRUE(Guid::Empty().IsEmpty());
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(DateTime, CalendarArithmeticAndIsoText) {
    const DateTime epoch = DateTime::FromUnixMilliseconds(0);
    EXPECT_EQ(epoch.year, 1970);
    EXPECT_EQ(epoch.DayOfWeek(), 4); // Thursday
    const DateTime leap = *DateTime::ParseIso8601("2024-02-29T23:59:59.500+01:00");
    EXPECT_EQ(leap.utcOffsetMinutes, 60);
    // Changing the offset keeps the instant and recomputes the fields: 23:59 at +01:00 becomes
    // 22:59 in UTC.
    const DateTime utc = leap.AtOffset(0);
    EXPECT_EQ(utc.hour, 22);
    EXPECT_EQ(utc.ToIso8601(), "2024-02-29T22:59:59.500Z");
    // Half a second crosses midnight from the leap day into March, and the result keeps its +01:00
    // offset.
    EXPECT_EQ(leap.AddMilliseconds(500).ToIso8601(), "2024-03-01T00:00:00.000+01:00");
    // 31 days of January plus 29 of February.
    EXPECT_EQ(leap.DayOfYear(), 60);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToIso8601(), "1969-12-31T23:59:59.999Z");
    // Seconds round down rather than toward zero, so one millisecond before the epoch belongs to
    // second -1, matching its 23:59:59 text.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-24")->ToUnixMilliseconds(), 1798070400000LL);
    // The second argument supplies the offset in minutes for a text that names none. The line
    // above shows that the default is UTC.
    EXPECT_EQ(DateTime::ParseIso8601("2026-12-24 18:30", -300)->utcOffsetMinutes, -300);
    // Rejected are a leap day in a common year, month 13, hour 24, a one-digit offset, slashes and
    // trailing text.
    for (const char* bad : {"2023-02-29", "2026-13-01", "2026-12-24T24:00", "2026-12-24T18:00+1", "2026/12/24", "2026-12-24x"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad).has_value()) << bad;
    }
}

TEST(Clock, OverridesFixAndAdvanceBothClocks) {
    const DateTime local = *DateTime::ParseIso8601("2026-12-24T18:00:00+02:00");
    Clock::SetFixed(local);
    EXPECT_EQ(Clock::LocalNow(), local);
    EXPECT_EQ(Clock::UtcNow().hour, 16);
    EXPECT_EQ(Clock::UnixSeconds(), local.ToUnixSeconds());
    // 90000 ms is one minute and thirty seconds, and both clocks must move by it together.
    Clock::Advance(90000);
    EXPECT_EQ(Clock::LocalNow().minute, 1);
    EXPECT_EQ(Clock::LocalNow().second, 30);
    EXPECT_EQ(Clock::UtcNow().minute, 1);
    Clock::OverrideLocal(std::nullopt);
    EXPECT_EQ(Clock::LocalNow().ToUnixMilliseconds(), Clock::UtcNow().ToUnixMilliseconds()); // local follows the fixed UTC
    Clock::ClearOverrides();
    EXPECT_FALSE(Clock::IsOverridden());
    EXPECT_GT(Clock::UtcNow().year, 2020);
}
