/*
 * Checks the conversions between numbers and the space-separated text used for preferences.
 * Writing follows the current culture, while reading accepts a point or a comma as decimal mark,
 * so text written on one device can be read on another. Text that cannot be read gives zeros or an
 * identity rotation instead of an error.
 */
#include <gtest/gtest.h>

#include "framework/scene/KelPlayerPrefs.h"
#include "platform/core/Culture.h"

using Kelmont::KelPlayerPrefs;
using Platform::Quat;
using Platform::Vec2;
using Platform::Vec3;

TEST(KelPlayerPrefsText, VectorsAcceptACommaAsDecimalMark) {
    EXPECT_TRUE(KelPlayerPrefs::StrToVec2("1,5 2").ExactlyEquals(Vec2(1.5f, 2)));
    // Too few parts reject the whole vector, so 1 and 2 are dropped. With the right number of
    // parts, a bad one becomes zero by itself and the others stay.
    EXPECT_TRUE(KelPlayerPrefs::StrToVec3("1 2").ExactlyEquals(Vec3(0, 0, 0)));
    EXPECT_TRUE(KelPlayerPrefs::StrToVec3("1 2 x").ExactlyEquals(Vec3(1, 2, 0)));
    // Three parts are too few for a rotation, so the result is the identity with w = 1, not all
    // zeros.
    const Quat q = KelPlayerPrefs::StrToQuat("0 0 1");
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_TRUE(KelPlayerPrefs::StrToVec2("").ExactlyEquals(Vec2(0, 0)));
}

TEST(KelPlayerPrefsText, WritesInTheDeviceFormatAndReadsBackEverywhere) {
    for (const char* culture : {"en-US", "de-DE", "fr-FR"}) {
        Platform::ScopedCulture scoped(culture);
        // 1000.5 is large enough for a thousands separator. A space or an extra mark inside the
        // number would break the reading. All three values are exact in binary, so exact
        // comparison is fair.
        const Vec3 v(1.5f, -2.25f, 1000.5f);
        EXPECT_TRUE(KelPlayerPrefs::StrToVec3(KelPlayerPrefs::Vec3ToStr(v)).ExactlyEquals(v))
            << culture << " " << KelPlayerPrefs::Vec3ToStr(v);
        const Quat q(0.5f, 0.25f, -0.125f, 0.75f);
        const Quat back = KelPlayerPrefs::StrToQuat(KelPlayerPrefs::QuatToStr(q));
        EXPECT_EQ(back.x, q.x);
        EXPECT_EQ(back.w, q.w);
        EXPECT_EQ(KelPlayerPrefs::StrToFloats(KelPlayerPrefs::FloatsToStr({0.5f, 3, -1.25f})), (std::vector<float>{0.5f, 3, -1.25f}));
    }
    Platform::ScopedCulture german("de-DE");
    EXPECT_EQ(KelPlayerPrefs::Vec2ToStr(Vec2(1.5f, 2)), "1,5 2");
}

TEST(KelPlayerPrefsText, ParseFloatCases) {
    // Blanks around a number are ignored. Exponents and a second decimal mark make the whole text
    // invalid, which gives 0 and not a partial value such as 1.5.
    const std::pair<std::string, double> cases[] = {
        {"1.5", 1.5}, {"1,5", 1.5}, {"-2", -2}, {"  3 ", 3}, {"abc", 0}, {"1e3", 0}, {"", 0}, {"1,5,5", 0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_FLOAT_EQ(KelPlayerPrefs::ParseFloat(text), static_cast<float>(expected)) << text;
        EXPECT_DOUBLE_EQ(KelPlayerPrefs::ParseDouble(text), expected) << text;
    }
}

TEST(KelPlayerPrefsText, IntArraysReadUnparsablePartsAsZero) {
    // Two spaces in a row enclose an empty part, which also reads as 0, so this text gives five
    // entries.
    EXPECT_EQ(KelPlayerPrefs::StrToInts("1 x -3  4"), (std::vector<int>{1, 0, -3, 0, 4}));
    EXPECT_EQ(KelPlayerPrefs::IntsToStr({1, -2, 3}), "1 -2 3");
    EXPECT_TRUE(KelPlayerPrefs::StrToInts("").empty()); // an empty array stays empty
    EXPECT_TRUE(KelPlayerPrefs::StrToFloats("").empty());
}

TEST(KelPlayerPrefsText, TinyNumbersSurviveWithoutAnExponent) {
    Platform::ScopedCulture culture("en-US");
    // The parser turns exponent text into 0, so a small number written as 1E-05 would be lost. The
    // large one is compared as a float because it has more digits than a float can hold.
    const Vec2 tiny(0.00001f, -123456789.0f);
    const std::string text = KelPlayerPrefs::Vec2ToStr(tiny);
    EXPECT_EQ(text.find('E'), std::string::npos) << text;
    const Vec2 back = KelPlayerPrefs::StrToVec2(text);
    EXPECT_FLOAT_EQ(back.x, tiny.x);
    EXPECT_FLOAT_EQ(back.y, tiny.y);
}
