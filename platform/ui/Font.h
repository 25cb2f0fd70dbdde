#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace Platform {

/// One glyph in a font's atlas: where it sits (pixels, top-left origin) and how it moves the pen.
struct FontGlyph {
    int AtlasX = 0, AtlasY = 0; // top-left corner in the atlas
    int Width = 0, Height = 0;  // the glyph's picture; Height is the font's line height
    int Advance = 0;            // pixels the pen moves on
    bool Present = false;       // the font has the character
};

/// A TrueType font at one pixel size through SDL2_ttf, with its glyphs rendered once into an
/// atlas texture as they are first needed. Fonts are shared: `Get` returns the same object for
/// the same file and size while a graphics device is open.
class Font : public Object {
public:
    /// The font at aPath (a .ttf file) and aPixelSize (clamped to 4..256); none, with a warning,
    /// when the file cannot be opened. An empty path means the default face (DejaVu Sans).
    [[nodiscard]] static std::shared_ptr<Font> Get(const std::string& aPath, int aPixelSize);
    /// Where the default face lives on this system, or empty when no DejaVu font is installed.
    [[nodiscard]] static const std::string& DefaultPath();
    /// Drops every shared font (their atlases go with the graphics device).
    static void ReleaseAll();

    ~Font() override;
    Font(const Font&) = delete; // owns the SDL_ttf font
    Font& operator=(const Font&) = delete;

    [[nodiscard]] int PixelSize() const { return _pixelSize; }
    [[nodiscard]] int LineHeight() const { return _lineHeight; }
    [[nodiscard]] int Ascent() const { return _ascent; }
    /// The glyph of a character, rendered into the atlas on first use. A character the font
    /// lacks gives a glyph with Present false and the advance of a space.
    const FontGlyph& Glyph(char32_t aCharacter);
    [[nodiscard]] int Kerning(char32_t aLeft, char32_t aRight) const;
    /// The atlas texture, with every glyph asked for so far uploaded.
    [[nodiscard]] const Texture2D& Atlas();
    [[nodiscard]] int AtlasSize() const { return kAtlasSize; }

private:
    Font(TTF_Font* aFont, int aPixelSize, std::string aName);
    static constexpr int kAtlasSize = 1024;

    TTF_Font* _font = nullptr;
    int _pixelSize = 0;
    int _lineHeight = 0;
    int _ascent = 0;
    /// Where glyphs are drawn: the atlas texture's own CPU copy once it exists, before that
    /// _atlasPixels, which the texture then takes over (one copy on the CPU either way).
    [[nodiscard]] Image& AtlasPixels() { return _atlas ? _atlas->EditPixels() : _atlasPixels; }

    std::unordered_map<char32_t, FontGlyph> _glyphs;
    Image _atlasPixels;
    std::unique_ptr<Texture2D> _atlas;
    int _dirtyFrom = 0, _dirtyTo = 0; // rows drawn into since the last upload, [from, to)
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
    bool _warnedFull = false;
};

} // namespace Platform
