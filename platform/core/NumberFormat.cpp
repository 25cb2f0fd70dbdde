/*
 * Turns numbers into text and text into numbers with the separators and signs of a given culture.
 * Formatting lets snprintf round the magnitude, then rearranges the ASCII digits and adds the
 * culture's symbols; Format picks the layout from the specifier letter. Parsing runs the other
 * way: Scan peels the culture's symbols off into a Scanned, and ParseInteger or ParseReal rebuilds
 * plain text from it for std::from_chars. The parse output is written only on success.
 */
#include "platform/core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/AsciiText.h"

namespace Platform::NumberFormat {
namespace {

// Decimal digits of |aValue| rounded to aDigits significant digits, with the exponent of the first.
struct Decimal {
    std::string digits; // no leading zeros; trailing zeros already removed when asked
    int exponent = 0;   // value = 0.d1d2d3... * 10^(exponent + 1)
};

// The %e form puts one digit before the point, hence aDigits - 1 after it. The exponent is read
// after rounding, so a carry is already in it: 9.996 to three digits prints as 1.00e+01 and gives
// exponent 1. Callers put the sign back.
Decimal ToDecimal(double aValue, int aDigits, bool aTrimZeros) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", aDigits - 1, std::fabs(aValue));
    Decimal decimal;
    const char* p = buffer;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            decimal.digits += *p;
        }
    }
    if (*p == 'e') {
        decimal.exponent = std::atoi(p + 1);
    }
    if (aTrimZeros) {
        while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
            decimal.digits.pop_back();
        }
    }
    return decimal;
}

// Only for values that are not finite: an ordinary negative number would come out as "-Infinity".
std::string SpecialText(double aValue) {
    if (std::isnan(aValue)) {
        return "NaN";
    }
    return aValue > 0 ? "Infinity" : "-Infinity";
}

// Pads but never cuts: with a minimum of two digits, 5 becomes "+05" and -308 stays "-308".
std::string ExponentText(int aExponent, int aMinDigits) {
    std::string digits = std::to_string(aExponent < 0 ? -aExponent : aExponent);
    while (static_cast<int>(digits.size()) < aMinDigits) {
        digits.insert(digits.begin(), '0');
    }
    return std::string(aExponent < 0 ? "-" : "+") + digits;
}

// Groups an ASCII digit run by threes from the right.
std::string Grouped(std::string_view aDigits, const std::string& aSeparator) {
    std::string out;
    const size_t count = aDigits.size();
    for (size_t i = 0; i < count; ++i) {
        // A separator goes in when a multiple of three digits is left: in 1234567 that is before
        // the 2 and the 5. The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (count - i) % 3 == 0) {
            out += aSeparator;
        }
        out += aDigits[i];
    }
    return out;
}

std::string FixedText(double aValue, int aDecimals, const Culture& aCulture, bool aGrouped) {
    if (!std::isfinite(aValue)) {
        return SpecialText(aValue);
    }
    // The limit also bounds the buffer: the largest double has 309 integer digits, so with the
    // point and 30 decimals the text needs 340 characters.
    const int decimals = aDecimals < 0 ? 0 : (aDecimals > 30 ? 30 : aDecimals);
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(aValue));
    const std::string_view text(buffer);
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    std::string out = aGrouped ? Grouped(whole, aCulture.groupSeparator) : std::string(whole);
    if (!fraction.empty()) {
        out += aCulture.decimalSeparator;
        out += fraction;
    }
    // Judged on the rounded text, not the value: -0.001 with two decimals shows "0.00" and so gets
    // no minus sign.
    const bool allZero = text.find_first_not_of("0.") == std::string_view::npos;
    if (std::signbit(aValue) && !allZero) {
        out.insert(0, aCulture.negativeSign);
    }
    return out;
}

std::string ScientificText(double aValue, int aDecimals, const Culture& aCulture) {
    if (!std::isfinite(aValue)) {
        return SpecialText(aValue);
    }
    const int decimals = aDecimals < 0 ? 0 : (aDecimals > 30 ? 30 : aDecimals);
    // One digit more than the decimals, as one stands before the separator. Zeros are kept to fill
    // the width: 1500 with two decimals gives "1.50E+003".
    const Decimal decimal = ToDecimal(aValue, decimals + 1, false);
    std::string out = aValue < 0 ? aCulture.negativeSign : std::string();
    out += decimal.digits[0];
    if (decimals > 0) {
        out += aCulture.decimalSeparator;
        out += decimal.digits.substr(1);
    }
    return out + "E" + ExponentText(aValue == 0 ? 0 : decimal.exponent, 3);
}

std::string RoundTripText(double aValue, const Culture& aCulture) {
    if (!std::isfinite(aValue)) {
        return SpecialText(aValue);
    }
    // Stops at the first digit count whose text reads back equal: 0.1 passes at 15, while 0.1 +
    // 0.2 trims to 0.3 at 15 and 16 and needs 17. The trial text uses the invariant culture
    // because from_chars knows no cultures; the accepted one is formatted again for aCulture.
    for (int digits = 15; digits <= 17; ++digits) {
        std::string text = FormatGeneral(aValue, digits, Culture::Invariant());
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (back == aValue || digits == 17) {
            return FormatGeneral(aValue, digits, aCulture);
        }
    }
    return FormatGeneral(aValue, 17, aCulture);
}

using AsciiText::IsWhite;

bool Consume(std::string_view& aText, std::string_view aToken) {
    // An empty token must not match: with an empty group separator the digit loop in Scan would
    // otherwise go round without consuming text.
    if (aToken.empty() || aText.substr(0, aToken.size()) != aToken) {
        return false;
    }
    aText.remove_prefix(aToken.size());
    return true;
}

// The pieces of a number text once the culture's symbols are taken off.
struct Scanned {
    bool negative = false;
    std::string whole;    // integer digits, group separators removed
    std::string fraction; // digits after the decimal separator
    int64_t exponent = 0;
};

// Returns whether a sign was taken. A positive sign leaves aNegative as the caller set it.
bool ScanSign(std::string_view& aText, const Culture& aCulture, bool& aNegative) {
    if (Consume(aText, aCulture.negativeSign)) {
        aNegative = true;
        return true;
    }
    return Consume(aText, aCulture.positiveSign);
}

// Reads the text in the styles; false when anything is left over or no digit was seen.
bool Scan(std::string_view aText, const Culture& aCulture, NumberStyles aStyles, Scanned& aOut) {
    std::string_view text = aText;
    auto skipWhite = [&text]() {
        while (!text.empty() && IsWhite(text.front()))
            text.remove_prefix(1);
    };
    if (HasStyle(aStyles, NumberStyles::AllowLeadingWhite))
        skipWhite();

    bool sawSign = false;
    bool sawCurrency = false;
    bool parenthesis = false;
    // Takes the leading marks in whichever order they come, so "-$5" and "$-5" both pass if the
    // styles and currency allow. Each flag lets its mark through once, and a sign and a
    // parenthesis shut each other out.
    for (bool progressed = true; progressed;) {
        progressed = false;
        if (!sawSign && !parenthesis && HasStyle(aStyles, NumberStyles::AllowLeadingSign) && ScanSign(text, aCulture, aOut.negative)) {
            sawSign = progressed = true;
        } else if (!sawCurrency && HasStyle(aStyles, NumberStyles::AllowCurrencySymbol) && Consume(text, aCulture.currencySymbol)) {
            sawCurrency = progressed = true;
        } else if (!sawSign && !parenthesis && HasStyle(aStyles, NumberStyles::AllowParentheses) && Consume(text, "(")) {
            parenthesis = progressed = true;
        }
        // White space may follow a currency symbol, never a sign: "- 5" is no number.
        if (sawCurrency && HasStyle(aStyles, NumberStyles::AllowLeadingWhite))
            skipWhite();
    }

    // Digits, with group separators between them where allowed.
    while (!text.empty()) {
        if (text.front() >= '0' && text.front() <= '9') {
            aOut.whole += text.front();
            text.remove_prefix(1);
        } else if (!aOut.whole.empty() && HasStyle(aStyles, NumberStyles::AllowThousands) && Consume(text, aCulture.groupSeparator)) {
            // Group sizes are not checked: "1,23" reads as 123 where the comma is the separator.
            continue;
        } else {
            break;
        }
    }
    if (HasStyle(aStyles, NumberStyles::AllowDecimalPoint) && Consume(text, aCulture.decimalSeparator)) {
        while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
            aOut.fraction += text.front();
            text.remove_prefix(1);
        }
    }
    // One side is enough, so ".5" and "5." pass, but a lone separator does not.
    if (aOut.whole.empty() && aOut.fraction.empty()) {
        return false;
    }
    if (HasStyle(aStyles, NumberStyles::AllowExponent) && !text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        // Works on a copy, committed only once a digit follows: in "5e" or "5e+" the letter stays
        // in text for the checks below.
        std::string_view rest = text.substr(1);
        bool negative = false;
        ScanSign(rest, aCulture, negative);
        if (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            int64_t exponent = 0;
            while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
                // Growth stops once the value reaches 100000, so the exponent stays within six
                // digits and cannot overflow; further digits are still consumed.
                if (exponent < 100000)
                    exponent = exponent * 10 + (rest.front() - '0');
                rest.remove_prefix(1);
            }
            aOut.exponent = negative ? -exponent : exponent;
            text = rest;
        }
    }

    // Shares the flags of the leading loop, so a sign or currency symbol at the front bars another
    // at the end. Each pass skips white space first, which also covers what follows the last mark.
    for (bool progressed = true; progressed;) {
        if (HasStyle(aStyles, NumberStyles::AllowTrailingWhite))
            skipWhite();
        progressed = false;
        if (!sawSign && !parenthesis && HasStyle(aStyles, NumberStyles::AllowTrailingSign) && ScanSign(text, aCulture, aOut.negative)) {
            sawSign = progressed = true;
        } else if (!sawCurrency && HasStyle(aStyles, NumberStyles::AllowCurrencySymbol) && Consume(text, aCulture.currencySymbol)) {
            sawCurrency = progressed = true;
        } else if (parenthesis && Consume(text, ")")) {
            // Parentheses mean a negative value, as in "(5)" for -5. Setting sawSign refuses a
            // trailing sign after them.
            parenthesis = false;
            sawSign = true;
            aOut.negative = true;
            progressed = true;
        }
    }
    return text.empty() && !parenthesis;
}

// Applies the exponent by moving digits between two strings, never through a floating-point value,
// so large 64-bit integers stay exact. "1.5e1" moves the 5 over and gives 15; "1200e-2" moves two
// zeros out and gives 12; "1.5" leaves a 5 in the fraction and fails.
template <typename T>
bool ParseInteger(std::string_view aText, T& aOut, const Culture& aCulture, NumberStyles aStyles) {
    Scanned scanned;
    if (!Scan(aText, aCulture, aStyles, scanned)) {
        return false;
    }
    std::string digits = scanned.whole.empty() ? "0" : scanned.whole;
    // An exponent or a fraction is only acceptable when the value stays whole.
    std::string fraction = scanned.fraction;
    for (int64_t e = scanned.exponent; e > 0; --e) {
        if (!fraction.empty()) {
            digits += fraction.front();
            fraction.erase(0, 1);
        } else {
            digits += '0';
        }
        // Keeps a huge exponent from appending up to 999999 zeros; a 64-bit integer has at most 19
        // digits.
        if (digits.size() > 40)
            return false;
    }
    for (int64_t e = scanned.exponent; e < 0; ++e) {
        if (digits.empty())
            break;
        fraction.insert(fraction.begin(), digits.back());
        digits.pop_back();
    }
    if (fraction.find_first_not_of('0') != std::string::npos) {
        return false;
    }
    if (digits.empty())
        digits = "0";
    if (scanned.negative)
        digits.insert(digits.begin(), '-');
    T value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return false;
    }
    aOut = value;
    return true;
}

// Writes the scanned pieces back with '.' and 'e', the form from_chars takes, and leaves the
// rounding to it. A missing integer part becomes "0", so ".5" is read as "0.5".
template <typename T>
bool ParseReal(std::string_view aText, T& aOut, const Culture& aCulture, NumberStyles aStyles) {
    Scanned scanned;
    if (!Scan(aText, aCulture, aStyles, scanned)) {
        return false;
    }
    std::string text = scanned.negative ? "-" : "";
    text += scanned.whole.empty() ? "0" : scanned.whole;
    if (!scanned.fraction.empty()) {
        text += '.';
        text += scanned.fraction;
    }
    if (scanned.exponent != 0) {
        text += 'e';
        text += std::to_string(scanned.exponent);
    }
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: a large magnitude fails, a tiny one is zero.
        const size_t firstDigit = scanned.whole.find_first_not_of('0');
        // One error code covers both ends, so the place of the first nonzero digit tells them
        // apart. A positive magnitude means a value of at least 1: "1e400" gives 1 + 400 and
        // fails, while "0.001e-400" gives -400 - 2 and reads as zero.
        const int64_t magnitude = firstDigit != std::string::npos
                                      ? static_cast<int64_t>(scanned.whole.size() - firstDigit) + scanned.exponent
                                      : scanned.exponent - static_cast<int64_t>(scanned.fraction.find_first_not_of('0'));
        if (magnitude > 0) {
            return false;
        }
        aOut = scanned.negative ? -T(0) : T(0);
        return true;
    }
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    aOut = value;
    return true;
}

} // namespace

std::string FormatInt(int64_t aValue, const Culture& aCulture) {
    if (aValue >= 0) {
        return std::to_string(aValue);
    }
    // The minus is cut from the finished text instead of negating aValue, because the smallest
    // int64_t has no positive counterpart.
    std::string digits = std::to_string(aValue);
    return aCulture.negativeSign + digits.substr(1);
}

std::string FormatInt(int64_t aValue) { return FormatInt(aValue, Culture::Current()); }

std::string FormatGeneral(double aValue, int aSignificantDigits, const Culture& aCulture) {
    if (!std::isfinite(aValue)) {
        return SpecialText(aValue);
    }
    if (aValue == 0.0) {
        return "0";
    }
    const int precision = aSignificantDigits < 1 ? 1 : (aSignificantDigits > 17 ? 17 : aSignificantDigits);
    const Decimal decimal = ToDecimal(aValue, precision, true);
    std::string out = aValue < 0 ? aCulture.negativeSign : std::string();
    const int e = decimal.exponent;
    const int count = static_cast<int>(decimal.digits.size());
    if (e < -4 || e >= precision) {
        out += decimal.digits[0];
        if (count > 1) {
            out += aCulture.decimalSeparator;
            out += decimal.digits.substr(1);
        }
        return out + "E" + ExponentText(e, 2);
    }
    if (e >= 0) {
        // The first e + 1 digits belong before the separator. 1500 is held as "15" with e = 3, so
        // two zeros are added back; 1234.5 is split after four digits.
        const int wholeCount = e + 1;
        if (count <= wholeCount) {
            out += decimal.digits + std::string(static_cast<size_t>(wholeCount - count), '0');
        } else {
            out += decimal.digits.substr(0, static_cast<size_t>(wholeCount));
            out += aCulture.decimalSeparator;
            out += decimal.digits.substr(static_cast<size_t>(wholeCount));
        }
        return out;
    }
    out += "0";
    out += aCulture.decimalSeparator;
    // Puts back the zeros between separator and first digit: 0.00012 has e = -4, so three zeros
    // precede "12".
    out += std::string(static_cast<size_t>(-e - 1), '0');
    return out + decimal.digits;
}

// Seven digits hide what widening brings to light: 0.1f is 0.10000000149... as a double but prints
// as 0.1.
std::string FormatFloat(float aValue, const Culture& aCulture) { return FormatGeneral(static_cast<double>(aValue), 7, aCulture); }
std::string FormatFloat(float aValue) { return FormatFloat(aValue, Culture::Current()); }
std::string FormatDouble(double aValue, const Culture& aCulture) { return FormatGeneral(aValue, 15, aCulture); }
std::string FormatDouble(double aValue) { return FormatDouble(aValue, Culture::Current()); }

std::string FormatFixed(double aValue, int aDecimals, const Culture& aCulture) { return FixedText(aValue, aDecimals, aCulture, false); }
std::string FormatGrouped(double aValue, int aDecimals, const Culture& aCulture) { return FixedText(aValue, aDecimals, aCulture, true); }

std::string Format(double aValue, std::string_view aSpecifier, const Culture& aCulture, bool aIsFloat) {
    const char letter = aSpecifier.empty() ? 'G' : static_cast<char>(aSpecifier[0] & ~0x20);
    // -1 means no precision, so each letter can apply its own default; text after the letter that
    // is not a number from 0 to 99 counts as none.
    int precision = -1;
    if (aSpecifier.size() > 1) {
        int parsed = 0;
        const auto [end, error] = std::from_chars(aSpecifier.data() + 1, aSpecifier.data() + aSpecifier.size(), parsed);
        if (error == std::errc() && end == aSpecifier.data() + aSpecifier.size() && parsed >= 0 && parsed <= 99) {
            precision = parsed;
        }
    }
    switch (letter) {
    case 'F': return FormatFixed(aValue, precision < 0 ? 2 : precision, aCulture);
    case 'N': return FormatGrouped(aValue, precision < 0 ? 2 : precision, aCulture);
    case 'E': return ScientificText(aValue, precision < 0 ? 6 : precision, aCulture);
    case 'R': return RoundTripText(aValue, aCulture);
    case 'D': {
        if (!std::isfinite(aValue))
            return SpecialText(aValue);
        // Pads the digits alone and puts the sign on last, so -5 with D3 gives "-005". A value
        // such as -0.4 rounds to negative zero, which is not below 0, and stays unsigned.
        std::string digits = FormatFixed(std::fabs(std::nearbyint(aValue)), 0, Culture::Invariant());
        while (static_cast<int>(digits.size()) < precision)
            digits.insert(digits.begin(), '0');
        return (std::nearbyint(aValue) < 0 ? aCulture.negativeSign : std::string()) + digits;
    }
    default: {
        const int digits = precision > 0 ? precision : (aIsFloat ? 7 : 15);
        return FormatGeneral(aValue, digits, aCulture);
    }
    }
}

// aIsFloat stays false here, so a float under G prints with 15 digits: 0.1f gives
// 0.100000001490116.
std::string Format(double aValue, std::string_view aSpecifier) { return Format(aValue, aSpecifier, Culture::Current()); }

bool TryParseInt(std::string_view aText, int32_t& aOut, const Culture& aCulture, NumberStyles aStyles) {
    return ParseInteger(aText, aOut, aCulture, aStyles);
}
bool TryParseInt(std::string_view aText, int32_t& aOut) { return TryParseInt(aText, aOut, Culture::Current()); }
bool TryParseInt64(std::string_view aText, int64_t& aOut, const Culture& aCulture, NumberStyles aStyles) {
    return ParseInteger(aText, aOut, aCulture, aStyles);
}

bool TryParseDouble(std::string_view aText, double& aOut, const Culture& aCulture, NumberStyles aStyles) {
    return ParseReal(aText, aOut, aCulture, aStyles);
}
bool TryParseDouble(std::string_view aText, double& aOut) { return TryParseDouble(aText, aOut, Culture::Current()); }
// Parses straight to float rather than narrowing a double, so the text is rounded once and the
// float's own range applies.
bool TryParseFloat(std::string_view aText, float& aOut, const Culture& aCulture, NumberStyles aStyles) {
    return ParseReal(aText, aOut, aCulture, aStyles);
}
bool TryParseFloat(std::string_view aText, float& aOut) { return TryParseFloat(aText, aOut, Culture::Current()); }

} // namespace Platform::NumberFormat
