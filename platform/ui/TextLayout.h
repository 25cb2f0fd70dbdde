#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/ui/Font.h"

namespace Platform {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

/// How text is set into a box of Width x Height pixels.
struct TextLayoutSettings {
    int Width = 0;  // pixels; 0: no limit (no wrapping, no shrinking sideways)
    int Height = 0; // pixels; 0: no limit
    TextAlignment Alignment = TextAlignment::Left;
    bool Wrap = true;    // break lines at spaces to fit Width
    bool Shrink = false; // scale the whole text down (never up) until it fits the box
    bool Markup = true;  // read "[RRGGBB]…[-]"
    int SpacingX = 0;    // extra pixels between characters
    int SpacingY = 0;    // extra pixels between lines
    Color32 Colour{255, 255, 255, 255};
};

/// One placed glyph: its rectangle in text-box pixels (origin at the box's top-left, y down,
/// already scaled), its atlas rectangle and its markup colour.
struct PlacedGlyph {
    float X = 0, Y = 0, Width = 0, Height = 0;
    int AtlasX = 0, AtlasY = 0, AtlasWidth = 0, AtlasHeight = 0;
    Color32 Colour;
    int Index = 0; // printed-character index (markup does not count), for a typewriter reveal
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> Glyphs;
    float Scale = 1.0f;          // 1, or smaller after shrinking
    float Width = 0, Height = 0; // printed size in pixels, after scaling
    int CharacterCount = 0;      // printed characters, spaces included
};

/// Lays out UTF-8 text with the font. Text that does not fit and may not shrink runs over the
/// box; the caller clips it if it wants.
[[nodiscard]] TextLayoutResult LayoutText(Font& aFont, std::string_view aUtf8, const TextLayoutSettings& aSettings);

} // namespace Platform
