/*
 * Checks the conversion of colours to hex text and back, plus the brightness, saturation and alpha
 * helpers. ToColor accepts prefixed hex, bare hex and space-separated floats, and answers text it
 * cannot use with clear black. The float form depends on the current culture, so tests that use it
 * fix one with ScopedCulture. Log captures count the warnings.
 */
#include <gtest/gtest.h>

#include "framework/utils/ColorExtension.h"
#include "platform/core/Culture.h"
#include "platform/core/LogSink.h"

using Kelmont::ColorExtension;
using Platform::Color;
using Platform::Color32;

TEST(ColorExtension, ToHexWritesUpperCaseBytesAndRoundsHalvesToEven) {
    // 0.5 * 255 is 127.5 and becomes 128, hex 80. In the third check 0.1 gives 25.5, which becomes
    // 26, hex 1A, while 2 and -1 are clamped to FF and 00.
    EXPECT_EQ(ColorExtension::ToHex(Color(1, 0.5f, 0, 1), true), "FF8000FF");
    EXPECT_EQ(ColorExtension::ToHex(Color(1, 0.5f, 0, 1), false), "FF8000");
    EXPECT_EQ(ColorExtension::ToHex(Color(2, -1, 0.1f, 0), true), "FF001A00");
    EXPECT_EQ(ColorExtension::ToHex(Color32(1, 171, 255, 16), true), "01ABFF10");
}

TEST(ColorExtension, ToColorReadsTheCases) {
    // Pins the decimal point, without which the cases written as 0.5 would depend on the machine.
    Platform::ScopedCulture culture("en-US");
    Platform::ScopedLogCapture log;
    const std::pair<std::string, Color32> cases[] = {
        {"#FF000080", {255, 0, 0, 128}},
        {"#FF0000", {255, 0, 0, 255}},
        {"0x00FF00", {0, 255, 0, 255}},
        {"#0x0000ff", {0, 0, 255, 255}},
        {"#FF000080EE", {255, 0, 0, 255}}, // more than eight: alpha only from exactly eight
        {"0.5 0.5 0.5 1", {128, 128, 128, 255}},
        {"0 0 x 0.5", {0, 0, 255, 128}}, // an unreadable part counts as 1
        {"1 1", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        // bare hex as ToHex writes it (the preferences utility stores six digits)
        {"FF8000", {255, 128, 0, 255}},
        {"ff800040", {255, 128, 0, 64}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ColorExtension::ToColor(text), expected) << text;
    }
    // Neither the unreadable float part nor the row with too few parts counts as worth a warning.
    EXPECT_EQ(log.Count("[ColorExtension]"), 0);
}

TEST(ColorExtension, BadHexTextWarnsAndGivesClearInsteadOfFailing) {
    Platform::ScopedLogCapture log;
    // A wrong digit count, letters outside hex, a lone prefix, a bad last digit, and a space that
    // the leading # keeps from being read as floats.
    for (const char* text : {"#FF00", "#GG0000", "#", "0x12345z", "#12 456"}) {
        EXPECT_EQ(ColorExtension::ToColor(text), Color32(0, 0, 0, 0)) << text;
        EXPECT_FALSE(ColorExtension::TryToColor(text).has_value()) << text;
    }
    // Each text is parsed twice, yet five warnings are expected, one for each text.
    EXPECT_EQ(log.Count("[ColorExtension]"), 5);
}

TEST(ColorExtension, AColourWrittenWithoutAlphaReadsBackOpaque) {
    const Color32 original(12, 200, 99, 255);
    EXPECT_EQ(ColorExtension::ToColor(ColorExtension::ToHex(original, false)), original);
    EXPECT_EQ(ColorExtension::ToColor(ColorExtension::ToHex(Color32(1, 2, 3, 4), true)), Color32(1, 2, 3, 4));
}

TEST(ColorExtension, ToColorReadsFloatsInTheDeviceFormat) {
    Platform::ScopedCulture culture("de-DE");
    // The comma is the decimal mark in this culture, so 0,5 is one part worth 128 and not two.
    EXPECT_EQ(ColorExtension::ToColor("0,5 0 0 1"), Color32(128, 0, 0, 255));
}

TEST(ColorExtension, BrightnessAndSaturationDropTheIncomingAlpha) {
    const Color base(0.5f, 0.25f, 0.25f, 0.3f);
    // Doubling gives 1.0 and 0.5. The alpha of 0.3 is not carried over: it becomes 1 unless a
    // third argument names another.
    const Color brighter = ColorExtension::ChangeBrightness(base, 2.0f);
    EXPECT_NEAR(brighter.r, 1.0f, 1e-5f);
    EXPECT_NEAR(brighter.g, 0.5f, 1e-5f);
    EXPECT_EQ(brighter.a, 1.0f);
    // The red channel would be 5 here and is clamped to 1.
    EXPECT_NEAR(ColorExtension::ChangeBrightness(base, 10.0f, 0.4f).r, 1.0f, 1e-5f);
    EXPECT_EQ(ColorExtension::ChangeBrightness(base, 1.0f, 0.4f).a, 0.4f);
    // With no saturation the channels rise to the brightest one, 0.5, and not to their average.
    const Color gray = ColorExtension::ChangeSaturation(base, 0.0f);
    EXPECT_NEAR(gray.r, 0.5f, 1e-5f);
    EXPECT_NEAR(gray.g, 0.5f, 1e-5f);
    EXPECT_EQ(ColorExtension::SetAlpha(base, 0.9f).a, 0.9f);
    EXPECT_EQ(ColorExtension::SetAlpha(base, 0.9f).r, 0.5f);
}
