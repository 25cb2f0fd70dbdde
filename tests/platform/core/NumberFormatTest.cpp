/*
 * Checks number formatting and parsing under the invariant and German cultures, and how culture
 * names are looked up. Tables pair an input with its expected text or value and run it through one
 * call. Parsing reports success separately from the value, so the loops start from a sentinel to
 * see whether a failed parse touched the output. The final culture test changes the current
 * culture, which calls without a culture argument use, and relies on scope objects to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Culture.h"
#include "platform/core/NumberFormat.h"

using namespace Platform;
namespace NF = Platform::NumberFormat;

namespace {
// Dereferences the lookup directly, so the tests using it depend on de-DE being known.
Culture German() { return *Culture::FromName("de-DE"); }
} // namespace

TEST(NumberFormat, FloatsUseTheGeneralFormatWithSevenDigits) {
    struct Case {
        float value;
        const char* invariant;
        const char* german;
    };
    // Up to seven significant digits are kept and trailing zeros dropped. Plain notation runs from
    // 0.0001 to below 10000000; outside that an exponent of at least two digits is used. So
    // 12345678 becomes 1.234568E+07, rounded at the seventh digit. Negative zero loses its sign.
    const Case cases[] = {
        {0.5f, "0.5", "0,5"},
        {2.0f, "2", "2"},
        {-3.25f, "-3.25", "-3,25"},
        {0.1f, "0.1", "0,1"},
        {1.0f / 3.0f, "0.3333333", "0,3333333"},
        {123456.7f, "123456.7", "123456,7"},
        {1234567.0f, "1234567", "1234567"},
        {10000000.0f, "1E+07", "1E+07"},
        {12345678.0f, "1.234568E+07", "1,234568E+07"},
        {0.0001f, "0.0001", "0,0001"},
        {0.00001f, "1E-05", "1E-05"},
        {-0.000015f, "-1.5E-05", "-1,5E-05"},
        {0.0f, "0", "0"},
        {-0.0f, "0", "0"},
        {3.4028235e38f, "3.402823E+38", "3,402823E+38"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NF::FormatFloat(c.value, Culture::Invariant()), c.invariant) << c.invariant;
        EXPECT_EQ(NF::FormatFloat(c.value, German()), c.german) << c.german;
    }
    // The names for not-a-number and infinity stay the same under the German culture.
    EXPECT_EQ(NF::FormatFloat(std::numeric_limits<float>::quiet_NaN(), German()), "NaN");
    EXPECT_EQ(NF::FormatFloat(-std::numeric_limits<float>::infinity(), German()), "-Infinity");
}

TEST(NumberFormat, DoublesKeepFifteenDigits) {
    EXPECT_EQ(NF::FormatDouble(0.1, Culture::Invariant()), "0.1");
    EXPECT_EQ(NF::FormatDouble(1.0 / 3.0, German()), "0,333333333333333");
    // Fifteen digits fit in plain notation. The sixteen digits on the next line do not, so that
    // value switches to an exponent and its last digits round from 3456 to 346.
    EXPECT_EQ(NF::FormatDouble(123456789012345.0, Culture::Invariant()), "123456789012345");
    EXPECT_EQ(NF::FormatDouble(1234567890123456.0, Culture::Invariant()), "1.23456789012346E+15");
    EXPECT_EQ(NF::Format(0.1, "R", Culture::Invariant()), "0.1");
    // The R format gives as many digits as reading back the same double requires. Fifteen digits
    // would print this sum as 0.3, which is a different double.
    EXPECT_EQ(NF::Format(0.1 + 0.2, "R", Culture::Invariant()), "0.30000000000000004");
}

TEST(NumberFormat, FixedAndGroupedRoundHalvesToEven) {
    // The halves used here are exact in binary, so they are real ties: 2.5 goes down to 2 and 3.5
    // up to 4, both even.
    EXPECT_EQ(NF::FormatFixed(2.5, 0, Culture::Invariant()), "2");
    EXPECT_EQ(NF::FormatFixed(3.5, 0, Culture::Invariant()), "4");
    EXPECT_EQ(NF::FormatFixed(0.125, 2, German()), "0,12");
    // A negative value that rounds to zero is printed without its sign.
    EXPECT_EQ(NF::FormatFixed(-0.001, 2, Culture::Invariant()), "0.00");
    EXPECT_EQ(NF::FormatFixed(-1.5, 1, German()), "-1,5");
    EXPECT_EQ(NF::FormatGrouped(1234567.5, 2, Culture::Invariant()), "1,234,567.50");
    // The tie between 1234567 and 1234568 goes to the even one.
    EXPECT_EQ(NF::FormatGrouped(1234567.5, 0, German()), "1.234.568");
    EXPECT_EQ(NF::FormatGrouped(999.0, 0, German()), "999");
    EXPECT_EQ(NF::Format(1234.5678, "F1", German()), "1234,6");
    EXPECT_EQ(NF::Format(1234.5678, "n0", Culture::Invariant()), "1,235");
    // For D the number is a minimum digit count filled with leading zeros. For E, two lines below,
    // it counts decimals, and the exponent has three digits.
    EXPECT_EQ(NF::Format(42.0, "D5", Culture::Invariant()), "00042");
    EXPECT_EQ(NF::Format(-42.0, "D", Culture::Invariant()), "-42");
    EXPECT_EQ(NF::Format(1500.0, "E2", German()), "1,50E+003");
    EXPECT_EQ(NF::Format(0.5, "G", German(), true), "0,5");
}

TEST(NumberFormat, IntegersParseWithWhiteSpaceAndALeadingSignOnly) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // White space may surround the number, but the sign must touch the first digit, so "- 5"
    // fails. The two limits of the 32-bit range parse, and one above the maximum is a failure
    // rather than a wrapped value.
    const Case cases[] = {
        {"12", true, 12},
        {"  -7 ", true, -7},
        {"+5", true, 5},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"1.5", false, 0},
        {"1,000", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"5-", false, 0},
        {"1e3", false, 0},
        {"12abc", false, 0},
        {"- 5", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -99, so finding it afterwards proves that a failed parse left the
        // caller's variable alone.
        int32_t value = -99;
        EXPECT_EQ(NF::TryParseInt(c.text, value, German()), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(value, c.ok ? c.value : -99) << "'" << c.text << "'";
    }
    int64_t big = 0;
    EXPECT_TRUE(NF::TryParseInt64("9223372036854775807", big, Culture::Invariant()));
    EXPECT_EQ(big, INT64_MAX);
}

TEST(NumberFormat, RealsParseByTheCulturesSeparatorAndStyles) {
    const Culture invariant = Culture::Invariant();
    const Culture german = German();
    // This set leaves out exponents and group separators, so "1E-05" fails with it, while a
    // trailing minus and the currency sign are accepted.
    const NumberStyles saveStyles = NumberStyles::AllowLeadingWhite | NumberStyles::AllowTrailingWhite | NumberStyles::AllowLeadingSign |
                                    NumberStyles::AllowTrailingSign | NumberStyles::AllowDecimalPoint | NumberStyles::AllowCurrencySymbol;
    struct Case {
        const char* text;
        const Culture* culture;
        NumberStyles styles;
        bool ok;
        double value;
    };
    // German "1.5" fails with Float because the dot is a group separator there and Float does not
    // allow groups; Number does, so "1.234,5" parses. Parentheses mean a negative value under Any.
    // Too large an exponent fails, while too small a one succeeds as 0. A lone separator has no
    // digit and fails.
    const Case cases[] = {
        {"0.5", &invariant, NumberStyles::Float, true, 0.5},
        {"0,5", &german, NumberStyles::Float, true, 0.5},
        {"0,5", &invariant, NumberStyles::Float, false, 0},
        {"1.5", &german, NumberStyles::Float, false, 0},
        {" -2.25 ", &invariant, NumberStyles::Float, true, -2.25},
        {"1e3", &invariant, NumberStyles::Float, true, 1000},
        {"1E-05", &invariant, saveStyles, false, 0},
        {"2.5-", &invariant, saveStyles, true, -2.5},
        {"\u00A43.5", &invariant, saveStyles, true, 3.5},
        {"1.2.3", &invariant, saveStyles, false, 0},
        {".5", &invariant, saveStyles, true, 0.5},
        {"5.", &invariant, saveStyles, true, 5},
        {".", &invariant, saveStyles, false, 0},
        {"1.234,5", &german, NumberStyles::Number, true, 1234.5},
        {"(12)", &invariant, NumberStyles::Any, true, -12},
        {"1e999", &invariant, NumberStyles::Float, false, 0},
        {"1e-999", &invariant, NumberStyles::Float, true, 0},
        {"NaN", &invariant, NumberStyles::Any, false, 0},
    };
    for (const Case& c : cases) {
        double value = -99;
        EXPECT_EQ(NF::TryParseDouble(c.text, value, *c.culture, c.styles), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(value, c.ok ? c.value : -99) << "'" << c.text << "'";
    }
    float f = 0;
    EXPECT_TRUE(NF::TryParseFloat("0,1", f, german));
    EXPECT_EQ(f, 0.1f);
    // The text is a valid double but exceeds the largest float, about 3.4e38, so the narrower
    // parse has to reject it.
    EXPECT_FALSE(NF::TryParseFloat("1e39", f, invariant));
}

TEST(NumberFormat, FormattedFloatsReadBackUnderEitherCulture) {
    for (const Culture& culture : {Culture::Invariant(), German()}) {
        for (float value : {0.5f, -1234.567f, 1.0f / 3.0f, 99999.99f, 0.00012345f}) {
            float back = 0;
            ASSERT_TRUE(NF::TryParseFloat(NF::FormatFloat(value, culture), back, culture)) << NF::FormatFloat(value, culture);
            // Seven digits do not restore a float exactly. Rounding at the seventh digit costs at
            // most 5e-7 of the value, so the tolerance scales with the value and leaves some room.
            EXPECT_NEAR(back, value, std::fabs(value) * 1e-6f);
        }
    }
}

// Underscores count as hyphens and an encoding suffix is dropped. A language alone, or with an
// unknown region, falls back to that language's default region. An unknown language gives no
// culture, and a full word such as "german" is not shortened to a code.
TEST(Culture, NamesResolveToRegionsOrTheirLanguage) {
    EXPECT_EQ(Culture::FromName("de_DE.UTF-8")->decimalSeparator, ",");
    EXPECT_EQ(Culture::FromName("de-DE")->groupSeparator, ".");
    EXPECT_EQ(Culture::FromName("fr")->name, "fr-FR");
    EXPECT_EQ(Culture::FromName("ru_XX")->name, "ru-RU");
    EXPECT_EQ(Culture::FromName("en_US")->decimalSeparator, ".");
    EXPECT_EQ(*Culture::FromName("C"), Culture::Invariant());
    EXPECT_FALSE(Culture::FromName("xx-YY").has_value());
    EXPECT_FALSE(Culture::FromName("german").has_value());
}

TEST(Culture, ScopedCultureOverridesTheCurrentOneAndRestoresIt) {
    const Culture before = Culture::Current();
    {
        ScopedCulture scoped("de-DE");
        EXPECT_EQ(Culture::Current().decimalSeparator, ",");
        // Formatting and parsing without a culture argument read the current culture at the time
        // of the call.
        EXPECT_EQ(NF::FormatFloat(1.5f), "1,5");
        float value = 0;
        EXPECT_TRUE(NF::TryParseFloat("2,5", value));
        EXPECT_EQ(value, 2.5f);
        Culture custom = Culture::Invariant();
        custom.decimalSeparator = "\u066B"; // Arabic decimal separator, two UTF-8 bytes
        // Declared second, so it is destroyed first and the German scope ends last, which brings
        // back the culture from before the block.
        ScopedCulture inner(custom);
        EXPECT_EQ(NF::FormatFloat(1.5f), "1\u066B5");
        // The separator is longer than one byte, so the parser has to match it as a string and
        // step over both bytes.
        EXPECT_TRUE(NF::TryParseFloat("3\u066B25", value));
        EXPECT_EQ(value, 3.25f);
    }
    EXPECT_EQ(Culture::Current(), before);
}
