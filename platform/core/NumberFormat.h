#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Culture.h"
#include "platform/core/NumberStyles.h"

/// Locale-aware number text. Every function takes the culture explicitly; the overloads without
/// one use `Culture::Current()`. Nothing throws: a failed parse returns false and leaves the
/// output untouched. Digits are ASCII '0'-'9' only.
namespace Platform::NumberFormat {

/// An integer with no grouping: "-1234".
[[nodiscard]] std::string FormatInt(int64_t aValue, const Culture& aCulture);
[[nodiscard]] std::string FormatInt(int64_t aValue);

/// The general format with at most aSignificantDigits (1..17) digits: trailing zeros and a bare
/// decimal separator are dropped; the exponent form ("1.5E+07", "1E-05": E, a sign, at least two
/// digits) is used when the decimal exponent is below -4 or at least aSignificantDigits.
/// NaN is "NaN", infinities "Infinity" and "-Infinity"; negative zero is "0".
[[nodiscard]] std::string FormatGeneral(double aValue, int aSignificantDigits, const Culture& aCulture);
/// General with 7 significant digits (the float's default text).
[[nodiscard]] std::string FormatFloat(float aValue, const Culture& aCulture);
[[nodiscard]] std::string FormatFloat(float aValue);
/// General with 15 significant digits (the double's default text).
[[nodiscard]] std::string FormatDouble(double aValue, const Culture& aCulture);
[[nodiscard]] std::string FormatDouble(double aValue);
/// aDecimals (0..30) digits after the separator, rounded half to even on the exact binary value:
/// FormatFixed(2.5, 0) is "2". A result that shows only zeros carries no minus sign.
[[nodiscard]] std::string FormatFixed(double aValue, int aDecimals, const Culture& aCulture);
/// As FormatFixed, with the integer digits grouped by threes: "1,234,567.50".
[[nodiscard]] std::string FormatGrouped(double aValue, int aDecimals, const Culture& aCulture);

/// A standard format specifier: a letter and an optional precision, any letter case.
/// G[n] general (float default 7 digits when aIsFloat, else 15), F[n] fixed (default 2),
/// N[n] grouped (default 2), D[n] integer padded to n digits (the value is rounded half to even
/// first), E[n] exponent form with n decimals (default 6) and a three-digit exponent ("1.500000E+003"),
/// R round-trip (shortest text that reads back to the same value). An unknown specifier gives
/// the general format.
[[nodiscard]] std::string Format(double aValue, std::string_view aSpecifier, const Culture& aCulture, bool aIsFloat = false);
[[nodiscard]] std::string Format(double aValue, std::string_view aSpecifier);

/// An integer: by default optional white space around and a leading sign. False when the
/// text is not a number of that form or does not fit the type.
[[nodiscard]] bool TryParseInt(std::string_view aText, int32_t& aOut, const Culture& aCulture,
                               NumberStyles aStyles = NumberStyles::Integer);
[[nodiscard]] bool TryParseInt(std::string_view aText, int32_t& aOut);
[[nodiscard]] bool TryParseInt64(std::string_view aText, int64_t& aOut, const Culture& aCulture,
                                 NumberStyles aStyles = NumberStyles::Integer);

/// A real number in the styles given. A magnitude beyond the type's range fails; one below its
/// smallest value reads as (signed) zero.
[[nodiscard]] bool TryParseDouble(std::string_view aText, double& aOut, const Culture& aCulture,
                                  NumberStyles aStyles = NumberStyles::Float);
[[nodiscard]] bool TryParseDouble(std::string_view aText, double& aOut);
[[nodiscard]] bool TryParseFloat(std::string_view aText, float& aOut, const Culture& aCulture, NumberStyles aStyles = NumberStyles::Float);
[[nodiscard]] bool TryParseFloat(std::string_view aText, float& aOut);

} // namespace Platform::NumberFormat
