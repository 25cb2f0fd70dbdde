#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace Platform {

/// Colour lookup tables: a strip of N slices of N x N side by side (N^2 wide, N high) becomes an
/// N^3 cube. Slice k holds blue step k; red runs left to right in a slice, green from the top
/// row down.
namespace ColorLookup {

/// True when the strip's height is floor(sqrt(width)).
[[nodiscard]] bool IsValidStrip(int aWidth, int aHeight);
/// The cube's texels (x red, y green, z blue), or none for a strip of the wrong shape.
[[nodiscard]] std::optional<std::vector<uint8_t>> CubeFromStrip(const Image& aStrip);
/// The 16^3 cube that maps every colour to itself.
[[nodiscard]] std::vector<uint8_t> IdentityCube(int aSize = 16);
/// The strip whose cube is the identity (for tools and tests).
[[nodiscard]] Image IdentityStrip(int aSize = 16);
/// Uploads a cube; clamped at the edges, filtered in the shader.
[[nodiscard]] std::unique_ptr<Texture3D> MakeTexture(int aSize, const std::vector<uint8_t>& aTexels);

} // namespace ColorLookup
} // namespace Platform
