/*
 * Converts colour lookup strips to cubes, and makes identity tables in both forms. The cube
 * functions share one layout, four bytes per texel with red varying fastest, then green, then
 * blue, so a change to the order in one must be made in the others. MakeTexture() hands such
 * texels to a 3D texture.
 */
#include "platform/render/ColorLookup.h"

#include <cmath>

namespace Platform::ColorLookup {
namespace {
// Spreads the indices evenly over 0..255: with 16 steps, index 1 gives 17 and index 15 gives 255.
// The size must be at least 2, as the divisor is one less.
uint8_t Step(int aIndex, int aSize) { return static_cast<uint8_t>(std::lround(aIndex * 255.0 / (aSize - 1))); }
} // namespace

bool IsValidStrip(int aWidth, int aHeight) {
    if (aWidth <= 0 || aHeight <= 1)
        return false;
    // Width 256 needs height 16. Width 260 also passes with height 16, and CubeFromStrip() then
    // ignores the last four columns.
    return aHeight == static_cast<int>(std::floor(std::sqrt(static_cast<double>(aWidth))));
}

std::optional<std::vector<uint8_t>> CubeFromStrip(const Image& aStrip) {
    if (!IsValidStrip(aStrip.Width, aStrip.Height))
        return std::nullopt;
    const int n = aStrip.Height;
    if (aStrip.Width < n * n)
        return std::nullopt;
    std::vector<uint8_t> cube(static_cast<size_t>(n) * n * n * 4);
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const uint8_t* texel = aStrip.At(k * n + i, j);
                // For n = 16, red 4, green 3 and blue 2 are read from strip pixel (36, 3) and
                // stored at texel 4 + 48 + 512 = 564, byte 2256.
                uint8_t* out = cube.data() + (static_cast<size_t>(i) + static_cast<size_t>(j) * n + static_cast<size_t>(k) * n * n) * 4;
                out[0] = texel[0], out[1] = texel[1], out[2] = texel[2], out[3] = texel[3];
            }
        }
    }
    return cube;
}

std::vector<uint8_t> IdentityCube(int aSize) {
    std::vector<uint8_t> cube(static_cast<size_t>(aSize) * aSize * aSize * 4);
    size_t at = 0;
    for (int k = 0; k < aSize; ++k) {
        for (int j = 0; j < aSize; ++j) {
            for (int i = 0; i < aSize; ++i) {
                cube[at++] = Step(i, aSize), cube[at++] = Step(j, aSize), cube[at++] = Step(k, aSize), cube[at++] = 255;
            }
        }
    }
    return cube;
}

Image IdentityStrip(int aSize) {
    Image strip(aSize * aSize, aSize);
    for (int k = 0; k < aSize; ++k) {
        for (int j = 0; j < aSize; ++j) {
            for (int i = 0; i < aSize; ++i) {
                uint8_t* p = strip.At(k * aSize + i, j);
                p[0] = Step(i, aSize), p[1] = Step(j, aSize), p[2] = Step(k, aSize), p[3] = 255;
            }
        }
    }
    return strip;
}

std::unique_ptr<Texture3D> MakeTexture(int aSize, const std::vector<uint8_t>& aTexels) {
    auto texture = std::make_unique<Texture3D>(aSize, aTexels);
    // Point filtering returns stored entries unmixed, which leaves the blending between them to
    // the shader.
    texture->SetFilterMode(FilterMode::Point).SetWrapMode(WrapMode::Clamp);
    return texture;
}

} // namespace Platform::ColorLookup
