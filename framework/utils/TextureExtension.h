#pragma once
#include "platform/core/Rect.h"
#include "platform/render/Texture.h"

namespace Kelmont {

struct TextureExtension {
    /// (aX, aY, width x aScale, height x aScale): where the texture lands when drawn at that scale.
    [[nodiscard]] static Platform::Rect GetRect(const Platform::Texture& aTexture, float aX, float aY, float aScale) {
        return {aX, aY, static_cast<float>(aTexture.Width()) * aScale, static_cast<float>(aTexture.Height()) * aScale};
    }
};

} // namespace Kelmont
