#pragma once
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Platform {

/// Textures and sprites from files: "<path>.png" with an optional "<path>.texture.json" beside
/// it: {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [left, bottom, right, top],
/// "filter": "Bilinear" | "Point", "wrap": "Clamp" | "Repeat"}.
namespace TextureFiles {

/// The texture, or none with a warning naming the file when it is missing or no PNG.
[[nodiscard]] std::shared_ptr<Texture2D> LoadTexture(const std::string& aPathWithoutExtension);
/// A sprite covering the whole texture, shaped by the sidecar (defaults without one); none
/// when the texture cannot be read. A malformed sidecar warns and the defaults apply.
[[nodiscard]] std::shared_ptr<Sprite> LoadSprite(const std::string& aPathWithoutExtension);
/// A sprite covering aTexture, shaped by the sidecar at aPathWithoutExtension (a texture already
/// loaded from that picture, so several sprites share it).
[[nodiscard]] std::shared_ptr<Sprite> SpriteFromTexture(std::shared_ptr<const Texture2D> aTexture,
                                                        const std::string& aPathWithoutExtension);

} // namespace TextureFiles
} // namespace Platform
