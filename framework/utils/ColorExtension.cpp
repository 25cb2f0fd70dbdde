/*
 * Turns colours into hex text and reads them back, and scales a colour's brightness or saturation
 * through HSV. Reading makes one choice up front: text that looks like hex goes to the hex reader,
 * other text to the reader of four floats, and a failure in one is not retried in the other. Both
 * adjustments share one helper, and the float form of the hex writer goes through the 32-bit one.
 */
#include "framework/utils/ColorExtension.h"

#include <vector>

#include "framework/log/K.h"
#include "framework/utils/HexDigits.h"
#include "framework/utils/StringExtension.h"
#include "platform/core/NumberFormat.h"

namespace Kelmont {
namespace {

void AppendByte(std::string& aOut, uint8_t aByte) {
    constexpr char digits[] = "0123456789ABCDEF";
    aOut += digits[aByte >> 4];
    aOut += digits[aByte & 0x0F];
}

// One pass from left to right. Pieces joined by a removal are not searched again, so taking "0x"
// out of "00xx" leaves "0x". aPart must not be empty, or the position would never advance.
std::string RemoveAll(std::string_view aText, std::string_view aPart) {
    std::string out;
    size_t at = 0;
    while (true) {
        const size_t found = aText.find(aPart, at);
        out.append(aText.substr(at, found == std::string_view::npos ? std::string_view::npos : found - at));
        if (found == std::string_view::npos)
            return out;
        at = found + aPart.size();
    }
}

// The colours written without "#" (ToHex, the preferences utility) are hex too: bare digits of
// the two lengths ToHex produces.
bool IsHexText(std::string_view aText) {
    if (aText.find('#') != std::string_view::npos || aText.find("0x") != std::string_view::npos) {
        return true;
    }
    return (aText.size() == 6 || aText.size() == 8) && HexDigits::AllDigits(aText);
}

std::optional<Platform::Color32> ReadHex(std::string_view aText) {
    const std::string digits = RemoveAll(RemoveAll(aText, "0x"), "#");
    // HexDigits::Byte reads two characters without a bounds check, so the offsets up to 4 below
    // need at least six.
    if (digits.size() < 6) {
        return std::nullopt;
    }
    const int r = HexDigits::Byte(digits, 0);
    const int g = HexDigits::Byte(digits, 2);
    const int b = HexDigits::Byte(digits, 4);
    // Alpha is read from exactly eight characters: "#FF800080" gives 128. With seven or nine, the
    // characters after the sixth go unread.
    const int a = digits.size() == 8 ? HexDigits::Byte(digits, 6) : 255;
    // The -1 has to be caught before the casts, which would turn it into 255.
    if (r < 0 || g < 0 || b < 0 || a < 0) {
        return std::nullopt;
    }
    return Platform::Color32(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a));
}

std::optional<Platform::Color32> ReadFloats(std::string_view aText) {
    const std::vector<std::string_view> parts = StringExtension::Split(aText, ' ');
    if (parts.size() < 4) {
        return std::nullopt;
    }
    Platform::Color color;
    for (int i = 0; i < 4; ++i) {
        float channel = 1.0f;
        if (!Platform::NumberFormat::TryParseFloat(parts[static_cast<size_t>(i)], channel)) {
            // Set again so that a failed part counts as 1 whatever the parser left in channel.
            channel = 1.0f;
        }
        color[i] = channel;
    }
    return Platform::Color32::FromColor(color);
}

Platform::Color Adjusted(const Platform::Color& aColor, float aFactor, std::optional<float> aAlpha, bool aSaturation) {
    float hue = 0.0f;
    float saturation = 0.0f;
    float value = 0.0f;
    Platform::Color::ToHSV(aColor, hue, saturation, value);
    // The reference selects which HSV part is scaled; the other two pass through. A value of 0.8
    // with factor 2 gives 1.6, clamped to 1.
    float& adjusted = aSaturation ? saturation : value;
    adjusted = Platform::Math::Clamp(adjusted * aFactor, 0.0f, 1.0f);
    return Platform::Color::FromHSV(hue, saturation, value).WithAlpha(aAlpha.value_or(1.0f));
}

} // namespace

std::string ColorExtension::ToHex(const Platform::Color32& aColor, bool aIncludeAlpha) {
    std::string out;
    AppendByte(out, aColor.r);
    AppendByte(out, aColor.g);
    AppendByte(out, aColor.b);
    if (aIncludeAlpha) {
        AppendByte(out, aColor.a);
    }
    return out;
}

std::string ColorExtension::ToHex(const Platform::Color& aColor, bool aIncludeAlpha) {
    return ToHex(Platform::Color32::FromColor(aColor), aIncludeAlpha);
}

std::optional<Platform::Color32> ColorExtension::TryToColor(std::string_view aText) {
    return IsHexText(aText) ? ReadHex(aText) : ReadFloats(aText);
}

Platform::Color32 ColorExtension::ToColor(std::string_view aText) {
    if (const auto color = TryToColor(aText)) {
        return *color;
    }
    // Float text that cannot be read gives the same zero colour without a warning, so callers that
    // must tell failure from a real (0, 0, 0, 0) need TryToColor.
    if (IsHexText(aText)) {
        K::Warning("[ColorExtension] Colour `" + std::string(aText) + "` is no RRGGBB or RRGGBBAA hex text; read as (0, 0, 0, 0)");
    }
    return {0, 0, 0, 0};
}

Platform::Color ColorExtension::ChangeBrightness(const Platform::Color& aColor, float aFactor, std::optional<float> aAlpha) {
    return Adjusted(aColor, aFactor, aAlpha, false);
}

Platform::Color ColorExtension::ChangeSaturation(const Platform::Color& aColor, float aFactor, std::optional<float> aAlpha) {
    return Adjusted(aColor, aFactor, aAlpha, true);
}

} // namespace Kelmont
