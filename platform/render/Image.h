#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

/// Pixels in memory: 8-bit RGBA, the top row first, rows packed without padding.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels; // Width * Height * 4 bytes

    Image() = default;
    Image(int aWidth, int aHeight) : Width(aWidth), Height(aHeight), Pixels(static_cast<size_t>(aWidth) * aHeight * 4, 0) {}

    [[nodiscard]] bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    /// Pointer to the four bytes of pixel (x, y), y counted from the top. Unchecked.
    [[nodiscard]] uint8_t* At(int aX, int aY) { return Pixels.data() + (static_cast<size_t>(aY) * Width + aX) * 4; }
    [[nodiscard]] const uint8_t* At(int aX, int aY) const { return Pixels.data() + (static_cast<size_t>(aY) * Width + aX) * 4; }
    /// Swaps the rows top to bottom (GL reads the bottom row first).
    void FlipRows();
};

} // namespace Platform
