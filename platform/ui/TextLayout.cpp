/*
 * Turns marked-up UTF-8 text into placed glyphs for a box. LayoutText strips the markup into
 * styled characters, breaks them into lines with BreakLines, optionally shrinks, and then places
 * each line. Line breaking and measuring work in unscaled font pixels, and the scale is applied
 * only when comparing with the box or writing results. Both passes take character widths from
 * Advance, so measured and placed widths agree.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TextCodec.h"
#include "platform/ui/TextMarkup.h"

namespace Platform {
namespace {

// A range into the styled text, with its width before scaling. The newline or space a line was
// broken at lies outside the range.
struct Line {
    size_t Begin = 0, End = 0; // characters [Begin, End)
    int Width = 0;
};

int Advance(Font& aFont, const std::vector<StyledCharacter>& aText, size_t aIndex, int aSpacing) {
    int advance = aFont.Glyph(aText[aIndex].Character).Advance + aSpacing;
    // Kerning depends on the pair, so it is added to the left character; the last one has no
    // partner.
    if (aIndex + 1 < aText.size())
        advance += aFont.Kerning(aText[aIndex].Character, aText[aIndex + 1].Character);
    return advance;
}

// Breaks at newlines and, when wrapping, at the last space that keeps the line within aWidth.
std::vector<Line> BreakLines(Font& aFont, const std::vector<StyledCharacter>& aText, int aWidth, bool aWrap, int aSpacing) {
    // For "aaa bbb" with advances of 10 and a width of 50, the second b would reach 60. The line
    // is cut at the space with width 30, the first b is carried over, and the next line also ends
    // at 30.
    std::vector<Line> lines;
    Line line;
    size_t lastSpace = std::string::npos;
    int widthAtSpace = 0;
    for (size_t i = 0; i < aText.size(); ++i) {
        const char32_t c = aText[i].Character;
        if (c == U'\n') {
            line.End = i;
            lines.push_back(line);
            line = Line{i + 1, i + 1, 0};
            lastSpace = std::string::npos;
            continue;
        }
        const int advance = Advance(aFont, aText, i, aSpacing);
        // Requiring i > line.Begin puts at least one character on each line, so a box narrower
        // than a glyph cannot produce endless empty lines.
        if (aWrap && aWidth > 0 && line.Width + advance > aWidth && i > line.Begin) {
            if (lastSpace != std::string::npos && lastSpace > line.Begin) {
                lines.push_back(Line{line.Begin, lastSpace, widthAtSpace});
                line.Begin = lastSpace + 1;
                int width = 0;
                // The part of the word already passed moves to the new line and must be measured
                // again.
                for (size_t j = line.Begin; j < i; ++j)
                    width += Advance(aFont, aText, j, aSpacing);
                line.Width = width;
            } else {
                // With no usable space the word itself is split before character i, and nothing is
                // dropped.
                lines.push_back(Line{line.Begin, i, line.Width});
                line = Line{i, i, 0};
            }
            lastSpace = std::string::npos;
        }
        if (c == U' ') {
            lastSpace = i;
            // Taken before the space's own advance is added, so a line cut here does not count its
            // trailing space.
            widthAtSpace = line.Width;
        }
        line.Width += advance;
    }
    // The last line is added even when empty, so empty text still measures one line high.
    line.End = aText.size();
    lines.push_back(line);
    return lines;
}

} // namespace

TextLayoutResult LayoutText(Font& aFont, std::string_view aUtf8, const TextLayoutSettings& aSettings) {
    TextLayoutResult result;
    const std::vector<StyledCharacter> text = ParseColourMarkup(TextCodec::Utf8ToUtf32(aUtf8), aSettings.Colour, aSettings.Markup);
    const int lineStep = aFont.LineHeight() + aSettings.SpacingY;

    // 1. Break into lines at full size. A shrinking text that must wrap is re-broken at the
    //    scaled width, so it may use more lines as it gets smaller.
    std::vector<Line> lines = BreakLines(aFont, text, aSettings.Width, aSettings.Wrap, aSettings.SpacingX);
    float scale = 1.0f;
    auto measure = [&](const std::vector<Line>& aLines, int& aWidest) {
        aWidest = 0;
        for (const Line& l : aLines)
            aWidest = std::max(aWidest, l.Width);
        // Spacing goes between lines only: 3 lines with a step of 28 and spacing 4 are 80 high.
        return static_cast<int>(aLines.size()) * lineStep - aSettings.SpacingY;
    };
    int widest = 0;
    int height = measure(lines, widest);
    // 2. Shrink: scale down in small steps until both sides fit.
    if (aSettings.Shrink) {
        // The cap ends the loop for text that cannot fit. A width of 100 in a box of 96 needs one
        // step, to 95.
        for (int step = 0; step < 100; ++step) {
            const bool fitsWidth = aSettings.Width <= 0 || widest * scale <= aSettings.Width + 0.01f;
            const bool fitsHeight = aSettings.Height <= 0 || height * scale <= aSettings.Height + 0.01f;
            if (fitsWidth && fitsHeight)
                break;
            scale *= 0.95f;
            if (aSettings.Wrap && aSettings.Width > 0) {
                // Breaking works on unscaled widths, so the box is enlarged instead: width 100 at
                // scale 0.5 breaks at 200.
                lines = BreakLines(aFont, text, static_cast<int>(std::floor(aSettings.Width / scale)), true, aSettings.SpacingX);
                height = measure(lines, widest);
            }
        }
    }
    result.Scale = scale;
    result.Width = widest * scale;
    result.Height = height * scale;

    // 3. Place the glyphs line by line, aligned inside the box (or inside the widest line when
    //    the box has no width).
    const float boxWidth = aSettings.Width > 0 ? static_cast<float>(aSettings.Width) : static_cast<float>(widest) * scale;
    int index = 0;
    float y = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        const float lineWidth = line.Width * scale;
        float x = aSettings.Alignment == TextAlignment::Left     ? 0.0f
                  : aSettings.Alignment == TextAlignment::Center ? std::round((boxWidth - lineWidth) * 0.5f)
                                                                 : boxWidth - lineWidth;
        for (size_t i = line.Begin; i < line.End; ++i) {
            const FontGlyph& glyph = aFont.Glyph(text[i].Character);
            // Glyphs without a picture produce no quad but still move the pen and use an index.
            if (glyph.Width > 0 && glyph.Height > 0) {
                result.Glyphs.push_back(PlacedGlyph{x, y, glyph.Width * scale, glyph.Height * scale, glyph.AtlasX, glyph.AtlasY,
                                                    glyph.Width, glyph.Height, text[i].Colour, index});
            }
            x += Advance(aFont, text, i, aSettings.SpacingX) * scale;
            ++index;
        }
        // A line break (newline or the space wrapped at) counts as a printed character too.
        if (k + 1 < lines.size())
            index += static_cast<int>(lines[k + 1].Begin - line.End);
        y += lineStep * scale;
    }
    // "ab cd" wrapped at its space gives c index 3 and a count of 5, the same as unwrapped.
    result.CharacterCount = index;
    return result;
}

} // namespace Platform
