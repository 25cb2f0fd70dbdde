/*
 * Opens fonts through SDL_ttf and draws their characters on demand into one atlas image per font
 * and size. Get returns a shared font, Glyph packs a new character into the atlas and marks the
 * rows it touched, and Atlas brings the texture up to date with them. Glyphs must therefore be
 * requested before the Atlas call whose texture is to show them. ReleaseAll drops the references
 * held here, while callers' own references stay valid.
 */
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/LogSink.h"
#include "platform/render/GraphicsDevice.h"

namespace Platform {
namespace {

// Weak pointers let Get find a font that is still in use without the map keeping it alive; holding
// on to fonts is left to Keep.
std::map<std::pair<std::string, int>, std::weak_ptr<Font>>& Cache() {
    static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
    return cache;
}

// Fonts handed out are also kept alive here until ReleaseAll, so a label switched off and on
// again does not render its glyphs anew.
std::vector<std::shared_ptr<Font>>& Keep() {
    static std::vector<std::shared_ptr<Font>> keep;
    return keep;
}

bool StartTtf() {
    // SDL_ttf counts its initialisations, so this test keeps the count from growing with each font
    // opened.
    if (TTF_WasInit() > 0)
        return true;
    if (TTF_Init() != 0) {
        LogSink::Write(LogSeverity::Error, std::string("[Font] SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

} // namespace

const std::string& Font::DefaultPath() {
    // The search runs once, on the first call, and its result is kept for the life of the process,
    // even when no candidate exists.
    static const std::string path = [] {
        for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                                      "/usr/local/share/fonts/DejaVuSans.ttf"}) {
            std::error_code ec;
            if (std::filesystem::exists(candidate, ec))
                return std::string(candidate);
        }
        return std::string();
    }();
    return path;
}

std::shared_ptr<Font> Font::Get(const std::string& aPath, int aPixelSize) {
    const std::string path = aPath.empty() ? DefaultPath() : aPath;
    // Clamping comes before the key is built, so out-of-range sizes share a font: 2 and 4 both
    // give the entry for 4.
    const int size = std::clamp(aPixelSize, 4, 256);
    auto& cache = Cache();
    const auto key = std::make_pair(path, size);
    if (auto found = cache.find(key); found != cache.end()) {
        // An expired entry falls through to a fresh open, and the assignment below replaces it.
        if (auto font = found->second.lock())
            return font;
    }
    if (path.empty() || !StartTtf()) {
        LogSink::Write(LogSeverity::Warning, "[Font] No font file to open (is fonts-dejavu-core installed?); text is not drawn");
        return nullptr;
    }
    TTF_Font* ttf = TTF_OpenFont(path.c_str(), size);
    if (ttf == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[Font] Cannot open `" + path + "`: " + TTF_GetError() + "; text is not drawn");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(ttf, size, std::filesystem::path(path).stem().string()));
    cache[key] = font;
    Keep().push_back(font);
    return font;
}

void Font::ReleaseAll() {
    // With the map cleared as well, a later Get opens a new font even if a caller still holds the
    // old one.
    Keep().clear();
    Cache().clear();
}

Font::Font(TTF_Font* aFont, int aPixelSize, std::string aName)
    : _font(aFont), _pixelSize(aPixelSize), _atlasPixels(kAtlasSize, kAtlasSize) {
    SetName(std::move(aName));
    TTF_SetFontHinting(_font, TTF_HINTING_LIGHT);
    _lineHeight = TTF_FontHeight(_font);
    _ascent = TTF_FontAscent(_font);
}

Font::~Font() {
    // A font can outlive SDL_ttf, for example in the static list at process exit, and closing one
    // after the library has shut down is not allowed.
    if (_font != nullptr && TTF_WasInit() > 0)
        TTF_CloseFont(_font);
}

// Every outcome is stored, including missing and blank characters, so each character is measured
// and drawn at most once per font.
const FontGlyph& Font::Glyph(char32_t aCharacter) {
    if (auto found = _glyphs.find(aCharacter); found != _glyphs.end())
        return found->second;
    FontGlyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphIsProvided32(_font, aCharacter) == 0 || TTF_GlyphMetrics32(_font, aCharacter, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        // This third of the pixel size stands if the font cannot measure a space either; at size
        // 24 it gives 8.
        int spaceAdvance = _pixelSize / 3;
        TTF_GlyphMetrics32(_font, U' ', nullptr, nullptr, nullptr, nullptr, &spaceAdvance);
        glyph.Advance = spaceAdvance;
        return _glyphs.emplace(aCharacter, glyph).first->second;
    }
    glyph.Advance = advance;
    glyph.Present = true;
    // A space needs only its advance, so it takes no atlas room. Other glyphs are drawn white,
    // with their shape in the alpha channel.
    SDL_Surface* rendered = aCharacter == U' ' ? nullptr : TTF_RenderGlyph32_Blended(_font, aCharacter, SDL_Color{255, 255, 255, 255});
    if (rendered != nullptr) {
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0); // RGBA bytes in memory
        SDL_FreeSurface(rendered);
        if (surface != nullptr) {
            // Glyphs fill a shelf from left to right, and a new shelf starts below the tallest
            // glyph of the last one. The one-pixel gaps keep bilinear filtering from picking up a
            // neighbour. With an atlas 512 wide, a glyph of width 12 at x 500 needs 513 and wraps
            // to x 1.
            if (_shelfX + surface->w + 1 > kAtlasSize) {
                _shelfX = 1;
                _shelfY += _shelfHeight + 1;
                _shelfHeight = 0;
            }
            // The second test catches a glyph too wide even for an empty shelf. A glyph that finds
            // no room keeps its advance, so the text after it stays in place.
            if (_shelfY + surface->h + 1 > kAtlasSize || surface->w + 2 > kAtlasSize) {
                if (!_warnedFull) {
                    LogSink::Write(LogSeverity::Warning,
                                   "[Font] The glyph atlas of `" + GetName() + "` is full; further characters are blank");
                    _warnedFull = true;
                }
            } else {
                glyph.AtlasX = _shelfX;
                glyph.AtlasY = _shelfY;
                glyph.Width = surface->w;
                glyph.Height = surface->h;
                Image& atlas = AtlasPixels();
                SDL_LockSurface(surface);
                for (int y = 0; y < surface->h; ++y) {
                    // Rows are located by pitch and copied one at a time, because a surface row
                    // may carry padding after its pixels.
                    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
                    std::copy(row, row + surface->w * 4, atlas.At(glyph.AtlasX, glyph.AtlasY + y));
                }
                SDL_UnlockSurface(surface);
                _shelfX += surface->w + 1;
                _shelfHeight = std::max(_shelfHeight, surface->h);
                // An empty range must not take part in the minimum, or its 0 would stretch the
                // upload to the top row. From (0, 0), a glyph on rows 40 to 60 gives (40, 60), and
                // one on rows 61 to 80 then gives (40, 80).
                _dirtyFrom = _dirtyFrom < _dirtyTo ? std::min(_dirtyFrom, glyph.AtlasY) : glyph.AtlasY;
                _dirtyTo = std::max(_dirtyTo, glyph.AtlasY + surface->h);
            }
            SDL_FreeSurface(surface);
        }
    }
    return _glyphs.emplace(aCharacter, glyph).first->second;
}

int Font::Kerning(char32_t aLeft, char32_t aRight) const { return TTF_GetFontKerningSizeGlyphs32(_font, aLeft, aRight); }

const Texture2D& Font::Atlas() {
    if (!_atlas || _atlas->DeviceGeneration() != GraphicsDevice::Generation()) {
        // A new device: the glyphs drawn so far move over to a texture made on it.
        Image pixels = _atlas ? std::move(_atlas->EditPixels()) : std::move(_atlasPixels);
        _atlasPixels = Image();
        _atlas = std::make_unique<Texture2D>(std::move(pixels), "Font " + GetName());
        _atlas->SetFilterMode(FilterMode::Bilinear);
    } else if (_dirtyFrom < _dirtyTo) {
        _atlas->UploadRows(_dirtyFrom, _dirtyTo - _dirtyFrom); // only the shelf rows new glyphs went into
    }
    // Nothing is pending on either path: a new texture was built from the whole image, and an
    // existing one has just received its changed rows.
    _dirtyFrom = 0;
    _dirtyTo = 0;
    return *_atlas;
}

} // namespace Platform
