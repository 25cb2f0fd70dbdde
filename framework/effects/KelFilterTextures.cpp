/*
 * Loads a 2D texture from "Textures/" by name and logs the caller's message when nothing comes
 * back, in which case the caller gets a null pointer.
 */
#include "framework/effects/KelFilterTextures.h"

#include <string>

#include "framework/log/K.h"
#include "platform/assets/Assets.h"

namespace Kelmont::Filters {

std::shared_ptr<Platform::Texture2D> LoadFilterTexture(std::string_view aName, std::string_view aMissingMessage) {
    auto texture = Platform::Assets::Load<Platform::Texture2D>("Textures/" + std::string(aName));
    if (!texture)
        K::Warning(std::string(aMissingMessage));
    return texture;
}

} // namespace Kelmont::Filters
