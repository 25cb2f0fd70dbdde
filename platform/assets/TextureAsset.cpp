/*
 * Decodes PNG bytes into RGBA pixels through SDL2_image, and finds atlas sprites by a linear
 * search over their names.
 */
#include "platform/assets/TextureAsset.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace Platform {

bool TextureAsset::Decode(const std::string& aBytes, std::string& aError) {
    SDL_RWops* stream = SDL_RWFromConstMem(aBytes.data(), static_cast<int>(aBytes.size()));
    if (stream == nullptr) {
        aError = SDL_GetError();
        return false;
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    if (loaded == nullptr) {
        aError = IMG_GetError();
        return false;
    }
    // RGBA32 names the byte order in memory, R, G, B, A, whatever the machine's endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        aError = SDL_GetError();
        return false;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because SDL may pad them, making `pitch` larger than width
        // * 4.
        std::memcpy(image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Replaced only after full success; a failed decode keeps the earlier picture.
    _image = std::move(image);
    return true;
}

const AtlasSprite* Atlas::FindSprite(std::string_view aName) const {
    for (const AtlasSprite& sprite : _sprites) {
        if (sprite.name == aName) return &sprite;
    }
    return nullptr;
}

} // namespace Platform
