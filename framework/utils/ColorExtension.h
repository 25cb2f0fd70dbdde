#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Color32.h"

namespace Kelmont {

/// Colour text and colour adjustments. A float colour becomes a 32-bit one channel by channel:
/// clamped to 0..1, times 255, rounded half to even.
struct ColorExtension {
    /// Two upper-case hex digits per byte, r g b, then a when aIncludeAlpha, without "#":
    /// "FF8000" or "FF8000FF".
    [[nodiscard]] static std::string ToHex(const Platform::Color32& aColor, bool aIncludeAlpha);
    [[nodiscard]] static std::string ToHex(const Platform::Color& aColor, bool aIncludeAlpha);

    /// Reads a colour text:
    /// - hex, when the text contains "#" or "0x" or is exactly six or eight hex digits (the form
    ///   ToHex writes): every "0x" and "#" is removed, then RRGGBB and, with exactly eight
    ///   characters left, AA (else alpha 255);
    /// - otherwise four space-separated floats r g b a in the device's number format (an
    ///   unreadable part counts as 1).
    /// None for hex text with fewer than six digits or a character that is no hex digit, and for
    /// fewer than four parts.
    [[nodiscard]] static std::optional<Platform::Color32> TryToColor(std::string_view aText);
    /// As TryToColor; (0, 0, 0, 0) when the text cannot be read, with a warning for bad hex text.
    [[nodiscard]] static Platform::Color32 ToColor(std::string_view aText);

    [[nodiscard]] static constexpr Platform::Color SetAlpha(const Platform::Color& aColor, float aAlpha) {
        return aColor.WithAlpha(aAlpha);
    }
    [[nodiscard]] static constexpr Platform::Color32 SetAlpha(const Platform::Color32& aColor, uint8_t aAlpha) {
        return {aColor.r, aColor.g, aColor.b, aAlpha};
    }

    /// The colour's HSV value scaled by aFactor (clamped to 0..1). The incoming alpha does not
    /// survive: the result has aAlpha, else 1.
    [[nodiscard]] static Platform::Color ChangeBrightness(const Platform::Color& aColor, float aFactor,
                                                          std::optional<float> aAlpha = std::nullopt);
    /// The same with the saturation.
    [[nodiscard]] static Platform::Color ChangeSaturation(const Platform::Color& aColor, float aFactor,
                                                          std::optional<float> aAlpha = std::nullopt);
};

} // namespace Kelmont
