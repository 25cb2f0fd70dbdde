/*
 * Converts float colours between gamma and linear encoding, and to and from 8-bit channels, hex
 * text and hue-saturation-value. Float channels become bytes through ToByte, so ToColor32,
 * FromColor and ToHex share one clamping and rounding rule; FromHex goes the other way, from bytes
 * through Color32::ToColor. The functions keep no mutable state.
 */
#include "platform/core/Color.h"

#include <cmath>

#include "platform/core/AsciiText.h"
#include "platform/core/Color32.h"

namespace Platform {
namespace {

float ToLinear(float aChannel) { return aChannel <= 0.04045f ? aChannel / 12.92f : std::pow((aChannel + 0.055f) / 1.055f, 2.4f); }

float ToGamma(float aChannel) { return aChannel <= 0.0031308f ? aChannel * 12.92f : 1.055f * std::pow(aChannel, 1.0f / 2.4f) - 0.055f; }

// NaN becomes 0 first, since casting a NaN to an integer type is undefined. A channel of 0.5 gives
// 127.5, which rounds to the even 128.
uint8_t ToByte(float aChannel) { return static_cast<uint8_t>(Math::Round(Math::Clamp01(std::isnan(aChannel) ? 0.0f : aChannel) * 255.0f)); }

} // namespace

Color Color::Linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }
Color Color::Gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }
Color32 Color::ToColor32() const { return Color32::FromColor(*this); }

Color32 Color32::FromColor(const Color& aColor) { return {ToByte(aColor.r), ToByte(aColor.g), ToByte(aColor.b), ToByte(aColor.a)}; }

Color32 Color32::Lerp(const Color32& aA, const Color32& aB, float aT) {
    const float t = Math::Clamp01(aT);
    // The subtraction is done in int, so a falling channel works: 200 to 100 at t = 0.25 gives
    // 175.
    auto mix = [t](uint8_t aFrom, uint8_t aTo) { return static_cast<uint8_t>(Math::Round(aFrom + (aTo - aFrom) * t)); };
    return {mix(aA.r, aB.r), mix(aA.g, aB.g), mix(aA.b, aB.b), mix(aA.a, aB.a)};
}

std::string Color::ToHex() const {
    static const char* digits = "0123456789ABCDEF";
    const Color32 c = ToColor32();
    std::string out;
    for (uint8_t channel : {c.r, c.g, c.b, c.a}) {
        out += digits[channel >> 4];
        out += digits[channel & 0xF];
    }
    return out;
}

std::optional<Color> Color::FromHex(std::string_view aText) {
    if (!aText.empty() && aText.front() == '#') {
        aText.remove_prefix(1);
    }
    if (aText.size() != 6 && aText.size() != 8) {
        return std::nullopt;
    }
    // Alpha is preset to 255, so six digits give an opaque colour.
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < aText.size(); i += 2) {
        const int high = AsciiText::HexDigitValue(aText[i]);
        const int low = AsciiText::HexDigitValue(aText[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return Color32(channels[0], channels[1], channels[2], channels[3]).ToColor();
}

Color Color::FromHSV(float aHue, float aSaturation, float aValue) {
    // Hue wraps round instead of clamping: 1.25 acts as 0.25, so h is 1.5, which is sector 1 with
    // f = 0.5.
    const float h = Math::Repeat(aHue, 1.0f) * 6.0f;
    const float s = Math::Clamp01(aSaturation);
    const float v = aValue;
    // The % 6 sends an h of exactly 6, possible through float rounding, back to sector 0.
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

void Color::ToHSV(const Color& aColor, float& aHue, float& aSaturation, float& aValue) {
    const float max = aColor.MaxColorComponent();
    const float min = std::fmin(aColor.r, std::fmin(aColor.g, aColor.b));
    const float delta = max - min;
    aValue = max;
    aSaturation = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        aHue = 0.0f;
        return;
    }
    // Counted in sixths of the circle from red. Red with more blue than green comes out negative
    // and is wrapped below: magenta (1, 0, 1) gives -1, then 5/6.
    float hue = 0.0f;
    if (max == aColor.r) {
        hue = (aColor.g - aColor.b) / delta;
    } else if (max == aColor.g) {
        hue = 2.0f + (aColor.b - aColor.r) / delta;
    } else {
        hue = 4.0f + (aColor.r - aColor.g) / delta;
    }
    aHue = Math::Repeat(hue / 6.0f, 1.0f);
    // A tiny negative hue can round up to 1, which is the same hue as 0.
    if (aHue >= 1.0f) {
        aHue = 0.0f;
    }
}

} // namespace Platform
