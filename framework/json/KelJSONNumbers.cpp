/*
 * Turns numbers, bools, vectors, quaternions and colours into the texts that JSON scalars hold,
 * and reads them back. Floats are formatted with WritingCulture and then pass through
 * WithoutExponent, so the text has a point or a comma but no exponent. The float readers go the
 * other way through CommasAsPoints and the invariant culture, so a text written with a comma reads
 * the same under any device setting. Vectors and quaternions are built on the float pair, one
 * component per space-separated part. No state is kept between calls.
 */
#include "framework/json/KelJSONNumbers.h"

#include <vector>

#include "framework/utils/ColorExtension.h"
#include "framework/utils/StringExtension.h"
#include "platform/core/Culture.h"
#include "platform/core/NumberFormat.h"

namespace Kelmont::JsonNumbers {
namespace {

using Platform::NumberStyles;
namespace NumberFormat = Platform::NumberFormat;

// The device's conventions, narrowed to what the reader takes back (see the header).
Platform::Culture WritingCulture() {
    Platform::Culture culture = Platform::Culture::Current();
    // CommasAsPoints turns only commas into points, so any other separator written here could not
    // be read back.
    if (culture.decimalSeparator != ",")
        culture.decimalSeparator = ".";
    // WithoutExponent looks for an ASCII '-' in front and reads the exponent with invariant signs,
    // so both signs must be fixed before formatting.
    culture.negativeSign = "-";
    culture.positiveSign = "+";
    return culture;
}

// The float reader's styles: no exponent, no group separators.
constexpr NumberStyles kFloatStyles = NumberStyles::AllowLeadingWhite | NumberStyles::AllowTrailingWhite | NumberStyles::AllowLeadingSign |
                                      NumberStyles::AllowTrailingSign | NumberStyles::AllowCurrencySymbol | NumberStyles::AllowDecimalPoint;

/// Rewrites the general format's exponent form ("-1,234568E+08", "1E-05") in plain decimal
/// form ("-123456800", "0,00001"); any other text is returned unchanged.
std::string WithoutExponent(const std::string& aText, const std::string& aSeparator) {
    const size_t e = aText.find('E');
    if (e == std::string::npos)
        return aText;
    std::string_view mantissa = std::string_view(aText).substr(0, e);
    const bool negative = !mantissa.empty() && mantissa.front() == '-';
    if (negative)
        mantissa.remove_prefix(1);
    // Collects the digits without their separator, then works out where it belongs.
    // "-1,234568E+08" gives the digits 1234568 with 1 whole digit, so the point lands at 1 + 8 = 9
    // and two zeros fill the gap.
    std::string digits;
    int wholeDigits = -1;
    for (size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] >= '0' && mantissa[i] <= '9') {
            digits += mantissa[i];
        } else if (wholeDigits < 0) {
            // The first character that is not a digit ends the whole part, so the separator in use
            // need not be known here.
            wholeDigits = static_cast<int>(digits.size());
        }
    }
    if (wholeDigits < 0)
        wholeDigits = static_cast<int>(digits.size());
    int exponent = 0;
    // If no integer follows the 'E', this is not an exponent form and the text goes back as it
    // came.
    if (!NumberFormat::TryParseInt(std::string_view(aText).substr(e + 1), exponent, Platform::Culture::Invariant(),
                                   NumberStyles::AllowLeadingSign)) {
        return aText;
    }
    const int point = wholeDigits + exponent; // digits before the separator
    std::string out = negative ? "-" : "";
    // For "1E-05" the point is 1 - 5 = -4, so four zeros go between the separator and the digit.
    if (point <= 0) {
        out += "0" + aSeparator + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        out += digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(point)) + aSeparator + digits.substr(static_cast<size_t>(point));
    }
    return out;
}

// A comma is therefore a decimal separator and never a group separator: "1,234" reads as 1.234.
std::string CommasAsPoints(std::string_view aText) {
    std::string text(aText);
    for (char& c : text) {
        if (c == ',')
            c = '.';
    }
    return text;
}

// The parts are views into aText, which must outlive them.
std::vector<std::string_view> SplitAtSpaces(std::string_view aText) { return StringExtension::Split(aText, ' '); }

bool IsWhite(char aChar) { return aChar == ' ' || (aChar >= '\t' && aChar <= '\r'); }

// Only aText is folded, and only its ASCII letters, so aWord must be given in lower case.
bool EqualsIgnoreCase(std::string_view aText, std::string_view aWord) {
    if (aText.size() != aWord.size())
        return false;
    for (size_t i = 0; i < aText.size(); ++i) {
        const char c = aText[i] >= 'A' && aText[i] <= 'Z' ? static_cast<char>(aText[i] - 'A' + 'a') : aText[i];
        if (c != aWord[i])
            return false;
    }
    return true;
}

} // namespace

std::string FormatInt(int32_t aValue) { return NumberFormat::FormatInt(aValue, WritingCulture()); }

bool TryParseInt(std::string_view aText, int32_t& aOut) { return NumberFormat::TryParseInt(aText, aOut, WritingCulture()); }

// Unreadable text and a stored "0" both give 0; a caller that must tell them apart uses
// TryParseInt.
int32_t ParseInt(std::string_view aText) {
    int32_t value = 0;
    return TryParseInt(aText, value) ? value : 0;
}

std::string FormatFloat(float aValue) {
    // One culture object serves both steps, so a rewritten number gets the same separator as one
    // that never had an exponent.
    const Platform::Culture culture = WritingCulture();
    return WithoutExponent(NumberFormat::FormatFloat(aValue, culture), culture.decimalSeparator);
}

std::string FormatDouble(double aValue) {
    const Platform::Culture culture = WritingCulture();
    return WithoutExponent(NumberFormat::FormatDouble(aValue, culture), culture.decimalSeparator);
}

float ParseFloat(std::string_view aText) {
    float value = 0.0f;
    return NumberFormat::TryParseFloat(CommasAsPoints(aText), value, Platform::Culture::Invariant(), kFloatStyles) ? value : 0.0f;
}

double ParseDouble(std::string_view aText) {
    double value = 0.0;
    return NumberFormat::TryParseDouble(CommasAsPoints(aText), value, Platform::Culture::Invariant(), kFloatStyles) ? value : 0.0;
}

std::string FormatBool(bool aValue) { return aValue ? "True" : "False"; }

bool ParseBool(std::string_view aText) {
    while (!aText.empty() && IsWhite(aText.front()))
        aText.remove_prefix(1);
    while (!aText.empty() && IsWhite(aText.back()))
        aText.remove_suffix(1);
    // Every other text counts as false, including "1" and an empty one.
    return EqualsIgnoreCase(aText, "true");
}

std::string FormatVector2(const Platform::Vec2& aValue) { return FormatFloat(aValue.x) + " " + FormatFloat(aValue.y); }

Platform::Vec2 ParseVector2(std::string_view aText) {
    const auto parts = SplitAtSpaces(aText);
    // Empty parts count too: "1  2" with two spaces splits into "1", "" and "2", which reads as
    // (1, 0).
    if (parts.size() < 2)
        return {};
    return {ParseFloat(parts[0]), ParseFloat(parts[1])};
}

std::string FormatVector3(const Platform::Vec3& aValue) {
    return FormatFloat(aValue.x) + " " + FormatFloat(aValue.y) + " " + FormatFloat(aValue.z);
}

Platform::Vec3 ParseVector3(std::string_view aText) {
    const auto parts = SplitAtSpaces(aText);
    if (parts.size() < 3)
        return {};
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

std::string FormatQuaternion(const Platform::Quat& aValue) {
    return FormatFloat(aValue.x) + " " + FormatFloat(aValue.y) + " " + FormatFloat(aValue.z) + " " + FormatFloat(aValue.w);
}

Platform::Quat ParseQuaternion(std::string_view aText) {
    const auto parts = SplitAtSpaces(aText);
    // Falls back to the identity instead of zeros, as an all-zero quaternion describes no
    // rotation.
    if (parts.size() < 4)
        return Platform::Quat::Identity();
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]), ParseFloat(parts[3])};
}

// Hex digits need no decimal separator or sign, so colours bypass WritingCulture.
std::string FormatColor(const Platform::Color& aValue) { return ColorExtension::ToHex(aValue, true); }

Platform::Color ParseColor(std::string_view aText) { return ColorExtension::ToColor(aText).ToColor(); }

} // namespace Kelmont::JsonNumbers
