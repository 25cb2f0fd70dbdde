#pragma once
#include <cstdint>

#include "platform/core/Color.h"

namespace Platform {

/// An 8-bit-per-channel RGBA colour (pixels, vertex colours).
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t aR, uint8_t aG, uint8_t aB, uint8_t aA = 255) : r(aR), g(aG), b(aB), a(aA) {}

    /// Each channel is channel / 255.
    [[nodiscard]] constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    /// Each channel clamped to [0, 1], times 255, rounded half to even.
    [[nodiscard]] static Color32 FromColor(const Color& aColor);
    /// RGBA packed into one integer, r in the lowest byte (the byte order of an RGBA8 pixel in memory).
    [[nodiscard]] constexpr uint32_t Packed() const {
        return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
               (static_cast<uint32_t>(a) << 24);
    }
    /// Per-channel interpolation, t clamped to [0, 1], rounded half to even.
    [[nodiscard]] static Color32 Lerp(const Color32& aA, const Color32& aB, float aT);
};

constexpr bool operator==(const Color32& aA, const Color32& aB) { return aA.r == aB.r && aA.g == aB.g && aA.b == aB.b && aA.a == aB.a; }
constexpr bool operator!=(const Color32& aA, const Color32& aB) { return !(aA == aB); }

} // namespace Platform
