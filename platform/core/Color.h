/*
 * Holds a colour as four plain floats and supplies its constants, arithmetic, interpolation and
 * comparison as constexpr code, leaving the encoding, hex and hue conversions to out-of-line
 * functions. Channels are not limited by the constructors or operators, so sums and products may
 * leave [0, 1]; clamping happens on the way to 8-bit or hex. The arithmetic treats alpha like the
 * other channels.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/MathFunctions.h"

namespace Platform {

// Declared without its definition because Color32.h includes this header; an incomplete type is
// enough to declare ToColor32. Code that uses the result must include Color32.h.
struct Color32;

/// A float RGBA colour, channels nominally in [0, 1] (not clamped: HDR values stay). `==` is
/// approximate (per channel within 1e-5).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float aR, float aG, float aB, float aA = 1.0f) : r(aR), g(aG), b(aB), a(aA) {}

    [[nodiscard]] static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Not pure (1, 1, 0): green is 235/255 and blue is 4/255.
    [[nodiscard]] static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    [[nodiscard]] static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // There is no range check: an index other than 0, 1 or 2, negative ones included, selects
    // alpha.
    constexpr float& operator[](int aIndex) { return aIndex == 0 ? r : (aIndex == 1 ? g : (aIndex == 2 ? b : a)); }
    constexpr float operator[](int aIndex) const { return aIndex == 0 ? r : (aIndex == 1 ? g : (aIndex == 2 ? b : a)); }

    [[nodiscard]] constexpr Color WithAlpha(float aAlpha) const { return {r, g, b, aAlpha}; }
    /// Perceived brightness (Rec. 601 weights), alpha ignored.
    [[nodiscard]] constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha takes no part, and the result exceeds 1 for HDR colours. ToHSV uses it as the value.
    [[nodiscard]] constexpr float MaxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }
    /// The sRGB-encoded colour converted to linear light, and back; alpha unchanged.
    [[nodiscard]] Color Linear() const;
    [[nodiscard]] Color Gamma() const;
    [[nodiscard]] Color32 ToColor32() const;

    /// "RRGGBBAA", upper case; channels clamped to [0, 1], rounded half to even.
    [[nodiscard]] std::string ToHex() const;
    /// Reads "RRGGBB" or "RRGGBBAA" (an optional leading '#'); none for anything else.
    [[nodiscard]] static std::optional<Color> FromHex(std::string_view aText);

    /// t clamped to [0, 1].
    [[nodiscard]] static constexpr Color Lerp(const Color& aA, const Color& aB, float aT);
    // A t outside [0, 1] extrapolates: from 0 to 1 at t = 1.5 gives 1.5.
    [[nodiscard]] static constexpr Color LerpUnclamped(const Color& aA, const Color& aB, float aT);
    /// Hue, saturation and value in [0, 1] each; alpha 1.
    [[nodiscard]] static Color FromHSV(float aHue, float aSaturation, float aValue);
    // The outputs are written in every case. Greys, black included, have no hue and report 0 for
    // both hue and saturation; the value is not clamped, so an HDR colour can give more than 1.
    static void ToHSV(const Color& aColor, float& aHue, float& aSaturation, float& aValue);
};

// Alpha is added too: the sum of two opaque colours has alpha 2. Use WithAlpha where the result
// must keep a given alpha.
constexpr Color operator+(const Color& aA, const Color& aB) { return {aA.r + aB.r, aA.g + aB.g, aA.b + aB.b, aA.a + aB.a}; }
constexpr Color operator-(const Color& aA, const Color& aB) { return {aA.r - aB.r, aA.g - aB.g, aA.b - aB.b, aA.a - aB.a}; }
constexpr Color operator*(const Color& aA, const Color& aB) { return {aA.r * aB.r, aA.g * aB.g, aA.b * aB.b, aA.a * aB.a}; }
constexpr Color operator*(const Color& aA, float aS) { return {aA.r * aS, aA.g * aS, aA.b * aS, aA.a * aS}; }
constexpr Color operator*(float aS, const Color& aA) { return aA * aS; }
constexpr Color operator/(const Color& aA, float aS) { return {aA.r / aS, aA.g / aS, aA.b / aS, aA.a / aS}; }
constexpr Color& operator*=(Color& aA, const Color& aB) { return aA = aA * aB; }
constexpr Color& operator+=(Color& aA, const Color& aB) { return aA = aA + aB; }
// The squared differences of the four channels are summed, so the limit applies to their combined
// distance: two channels each off by 0.8e-5 give 1.28e-10 and compare unequal. The relation is not
// transitive, so it does not suit hashing or keys, and a colour holding a NaN is unequal even to
// itself.
constexpr bool operator==(const Color& aA, const Color& aB) {
    const Color d = aA - aB;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
constexpr bool operator!=(const Color& aA, const Color& aB) { return !(aA == aB); }

constexpr Color Color::Lerp(const Color& aA, const Color& aB, float aT) { return LerpUnclamped(aA, aB, Math::Clamp01(aT)); }
constexpr Color Color::LerpUnclamped(const Color& aA, const Color& aB, float aT) {
    return {aA.r + (aB.r - aA.r) * aT, aA.g + (aB.g - aA.g) * aT, aA.b + (aB.b - aA.b) * aT, aA.a + (aB.a - aA.a) * aT};
}

} // namespace Platform
