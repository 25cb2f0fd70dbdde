/*
 * Parses CSV texts into rows of fields and compares whole tables, including quoting, backslash
 * escapes, line endings and the two kinds of malformed input. An open quote rejects the whole
 * text, while a bad unicode escape only affects its own characters.
 */
#include <gtest/gtest.h>

#include "framework/localization/KelCSV.h"
#include "platform/core/LogSink.h"

using Kelmont::KelCSV;
using Table = KelCSV::Table;

TEST(KelCSV, ParsesTheTableCases) {
    // The endings are not symmetrical: a final line break adds an empty row, but a final comma
    // adds no empty field. An empty text gives one row without fields.
    const std::vector<std::pair<std::string, Table>> cases = {
        {"a,\"b,c\"", {{"a", "b,c"}}},
        {"a,,b", {{"a", "", "b"}}},
        {"a,b\n", {{"a", "b"}, {}}},
        {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"\"line\nbreak\",x", {{"line\nbreak", "x"}}},
        {"\"tab\\tand\\nnew\\\"q\"", {{"tab\tand\nnew\"q"}}},
        {"\"\\u00e9t\\u00E9\"", {{"\xC3\xA9t\xC3\xA9"}}},
        {"\"\\ud83d\\ude00\"", {{"\xF0\x9F\x98\x80"}}},
        {"a\\xb", {{"ab"}}},
        {"\"cr\rkept\"", {{"cr\rkept"}}},
        {"", {{}}},
        {"a,", {{"a"}}},
    };
    for (const auto& [csv, expected] : cases) {
        EXPECT_EQ(KelCSV::Parse(csv), expected) << csv;
    }
}

TEST(KelCSV, AnUnclosedQuoteIsAnErrorAndGivesNoRows) {
    Platform::ScopedLogCapture log;
    EXPECT_TRUE(KelCSV::Parse("a,\"b\nc").empty());
    EXPECT_TRUE(log.Contains("KelCSV Parse: Quotation marks seems to be missed up."));
    // Starts with a row in it to show that a failed TryParse clears the table instead of leaving
    // old data behind.
    Table table{{"stale"}};
    EXPECT_FALSE(KelCSV::TryParse("\"", table));
    EXPECT_TRUE(table.empty());
}

TEST(KelCSV, ABadUnicodeEscapeKeepsItsText) {
    // With fewer than four digits only the backslash is dropped, leaving "u12". A lone surrogate
    // is complete but invalid, so it becomes U+FFFD, written here as its three UTF-8 bytes.
    EXPECT_EQ(KelCSV::Parse("\"\\u12\""), (Table{{"u12"}}));
    EXPECT_EQ(KelCSV::Parse("\"\\ud800x\""), (Table{{"\xEF\xBF\xBDx"}}));
}
