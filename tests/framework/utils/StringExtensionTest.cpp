/*
 * Checks the plain text helpers of StringExtension, and the two symbols BooleanExtension gives for
 * true and false, on fixed examples. Most tests walk a table of inputs and expected results, and
 * stream the input into the failure message so that the bad row can be told from the others. The
 * tables also pin down what happens to empty and malformed text, which differs from helper to
 * helper. Only the test of bad colours captures the log.
 */
#include <gtest/gtest.h>

#include "framework/utils/BooleanExtension.h"
#include "framework/utils/StringExtension.h"
#include "platform/core/LogSink.h"

using Kelmont::StringExtension;

TEST(StringExtension, SpacesAndEmptiness) {
    // Only the space character is removed; the tab stays.
    EXPECT_EQ(StringExtension::RemoveSpaces(" a b\tc "), "ab\tc");
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" \t"));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(" \t\n", true));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" x ", true));
    EXPECT_EQ(Kelmont::BooleanExtension::ToStr(true), "\u25CF");
    EXPECT_EQ(Kelmont::BooleanExtension::ToStr(false), "\u25CB");
}

TEST(StringExtension, HexToColorReadsLongAndShortForms) {
    // The short form doubles each digit: F, 0, A become FF, 00, AA.
    EXPECT_EQ(StringExtension::HexToColor("F0A"), StringExtension::HexToColor("FF00AA"));
    EXPECT_EQ(StringExtension::HexToColor("#F0A8"), StringExtension::HexToColor("FF00AA88"));
    const Platform::Color withAlpha = StringExtension::HexToColor("#FF00AA80");
    // The last pair is alpha: hexadecimal 80 is 128.
    EXPECT_FLOAT_EQ(withAlpha.a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(withAlpha.b, 170 / 255.0f);
    // Seven digits hold one digit too few for an alpha pair, so the colour stays opaque; five
    // digits behave the same way.
    EXPECT_FLOAT_EQ(StringExtension::HexToColor("FF00AA8").a, 1.0f);
    EXPECT_FLOAT_EQ(StringExtension::HexToColor("F0A88").a, 1.0f);
}

TEST(StringExtension, HexToColorRejectsBadTextWithAWarning) {
    Platform::ScopedLogCapture log;
    for (const char* text : {"", "#", "FF", "#GG0", "FF00ZZ"}) {
        EXPECT_FALSE(StringExtension::TryHexToColor(text).has_value()) << text;
        EXPECT_EQ(StringExtension::HexToColor(text), Platform::Color::Clear()) << text;
    }
    // Each of the five texts goes through both calls, yet the total is five, so a bad text costs
    // one warning, not two.
    EXPECT_EQ(log.Count("[StringExtension]"), 5);
}

TEST(StringExtension, NicifyMakesDisplayWords) {
    // A capital starts a new word, and so does a run of digits, which stays together: "level12"
    // gives "Level 12". An underscore becomes a space without raising the next letter, except at
    // the start, where "_x" is left as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"moveSpeed2", "Move Speed 2"}, {"max_hp", "Max hp"}, {"HPBar", "H P Bar"}, {"", ""}, {"a", "A"}, {"level12", "Level 12"},
        {"two words", "Two words"},     {"_x", "_x"},         {"max_Hp", "Max Hp"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(StringExtension::Nicify(in), out) << in;
    }
}

TEST(StringExtension, ToFloatAcceptsOnlyDigitsAndOnePoint) {
    // The default of 7 is used for empty text only; malformed text, a minus sign included, gives
    // 0.
    const std::pair<std::string, float> cases[] = {
        {"-2.5", 0}, {"", 7}, {"3.25", 3.25f}, {"12", 12}, {"1,5", 0}, {" 1", 0}, {"1e3", 0}, {"1.2.3", 0}, {".5", 0.5f}, {".", 0},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(StringExtension::ToFloat(in, 7.0f), out) << in;
    }
}

TEST(StringExtension, ParentAndFileOrDirectoryName) {
    // A trailing separator belongs to the last name, and the separator before that name is then
    // kept: "a/b/" gives "a/", while "a/b" gives "a". Text with no parent comes back unchanged.
    const std::pair<std::string, std::string> parents[] = {
        {"a/b/c", "a/b"}, {"a/b/", "a/"}, {"a", "a"}, {"a/b", "a"}, {"a\\b\\c", "a\\b"}, {"a/", "a/"}, {"", ""}, {"/x/", "/"},
    };
    for (const auto& [in, out] : parents) {
        EXPECT_EQ(StringExtension::Parent(in), out) << in;
    }
    // A trailing separator marks a directory, whose dots are part of its name: "a/b.c/" gives
    // "b.c", while "dir/file.txt" loses its extension.
    const std::pair<std::string, std::string> names[] = {
        {"dir/file.txt", "file"}, {"dir/sub/", "sub"},     {"a.b/c", "c"},    {"x", "x"},
        {"file.txt", "file"},     {"C:\\dir\\f.png", "f"}, {"a/b.c/", "b.c"},
    };
    for (const auto& [in, out] : names) {
        EXPECT_EQ(StringExtension::FileOrDirectoryName(in), out) << in;
    }
}
