/*
 * Checks how coloured text is parsed, how a line is laid out in a box and what a missing font
 * does. Markup becomes one styled character per visible letter, while layout is measured against
 * the font's own line height, so that few pixel sizes are fixed.
 */
#include <gtest/gtest.h>

#include "platform/core/LogSink.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMarkup.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

TEST(TextMarkup, ColoursFollowTagsAndUnknownBracketsStayText) {
    const Color32 white(255, 255, 255, 200);
    // The seven results are a, b, c and the four characters of [zz], which is no colour and stays
    // as text. Six digits keep the base alpha of 200; eight set it, with 80 hex giving 128.
    const auto styled = ParseColourMarkup(U"[FF0000]a[-]b[00FF0080]c[zz]", white);
    ASSERT_EQ(styled.size(), 7u);
    EXPECT_EQ(styled[0].Character, U'a');
    EXPECT_EQ(styled[0].Colour, Color32(255, 0, 0, 200)) << "a markup colour keeps the base alpha";
    EXPECT_EQ(styled[1].Colour, white);
    EXPECT_EQ(styled[2].Colour, Color32(0, 255, 0, 128));
    EXPECT_EQ(styled[3].Character, U'[');
    EXPECT_EQ(StripColourMarkup("[FF0000]a[-]b[-][-]"), "ab") << "extra pops are harmless";
    EXPECT_EQ(ParseColourMarkup(U"[FF0000]a", white, false).size(), 9u) << "markup off prints the tags";
}

// Adds nothing to the headless render setup; the markup and font tests do without it.
class TextLayout_ : public Testing::HeadlessRenderTest {};

TEST_F(TextLayout_, AlignsWrapsAndShrinksIntoTheBox) {
    auto font = Font::Get("", 20);
    ASSERT_NE(font, nullptr);
    TextLayoutSettings settings;
    const auto natural = LayoutText(*font, "Hello world", settings);
    EXPECT_GT(natural.Width, 60);
    EXPECT_EQ(natural.Height, font->LineHeight());
    EXPECT_EQ(natural.CharacterCount, 11);

    settings.Width = 200;
    settings.Alignment = TextAlignment::Right;
    const auto right = LayoutText(*font, "Hello world", settings);
    EXPECT_NEAR(right.Glyphs.back().X + right.Glyphs.back().Width, 200, 3);

    settings.Width = 70;
    settings.Alignment = TextAlignment::Left;
    const auto wrapped = LayoutText(*font, "Hello world", settings);
    EXPECT_EQ(wrapped.Height, 2 * font->LineHeight());
    EXPECT_EQ(wrapped.Glyphs.back().Index, 10) << "the space wrapped at still counts";

    // The width of 70 is still set, so the text would need two lines where only one fits, and
    // shrinking has to make up the difference.
    settings.Height = font->LineHeight();
    settings.Shrink = true;
    const auto shrunk = LayoutText(*font, "Hello world", settings);
    EXPECT_LT(shrunk.Scale, 1.0f);
    EXPECT_LE(shrunk.Width, 70.01f);
    EXPECT_LE(shrunk.Height, font->LineHeight() + 0.01f);
}

TEST(Font, MissingFileWarnsAndGivesNone) {
    ScopedLogCapture capture;
    EXPECT_EQ(Font::Get("/no/such/font.ttf", 12), nullptr);
    EXPECT_TRUE(capture.Contains("Cannot open `/no/such/font.ttf`"));
}
