#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

// The text conversions of the scalar accessors (framework/json), shared with the preference
// utility (framework/scene/KelPlayerPrefs), which stores the same texts.
//
// Written numbers follow the device's number conventions, but only so far as the reader can
// take them back: the decimal separator is the device's point or comma (a point for any other
// separator), signs are ASCII, and no exponent form is ever written (1E-05 would read back as 0),
// so a float is written with at most 7 significant digits in plain decimal form.
namespace Kelmont::JsonNumbers {

[[nodiscard]] std::string FormatInt(int32_t aValue);
/// 0 when the text is not an optionally signed decimal integer (white space around allowed) or
/// does not fit 32 bits.
[[nodiscard]] int32_t ParseInt(std::string_view aText);
/// As ParseInt, telling whether the text was such an integer.
[[nodiscard]] bool TryParseInt(std::string_view aText, int32_t& aOut);

[[nodiscard]] std::string FormatFloat(float aValue);   // at most 7 significant digits
[[nodiscard]] std::string FormatDouble(double aValue); // at most 15 significant digits
/// Every ',' counts as '.'; white space, a leading or trailing sign and a currency symbol are
/// allowed, an exponent is not. 0 when unreadable or out of range.
[[nodiscard]] float ParseFloat(std::string_view aText);
[[nodiscard]] double ParseDouble(std::string_view aText);

/// "True"/"False"; reads true or false in any letter case, white space around allowed.
[[nodiscard]] std::string FormatBool(bool aValue);
[[nodiscard]] bool ParseBool(std::string_view aText);

/// Floats joined by single spaces; the readers split at every space, keep empty parts, need
/// at least 2 (3, 4) parts and ignore extra ones.
[[nodiscard]] std::string FormatVector2(const Platform::Vec2& aValue);
[[nodiscard]] Platform::Vec2 ParseVector2(std::string_view aText);
[[nodiscard]] std::string FormatVector3(const Platform::Vec3& aValue);
[[nodiscard]] Platform::Vec3 ParseVector3(std::string_view aText);
[[nodiscard]] std::string FormatQuaternion(const Platform::Quat& aValue);
[[nodiscard]] Platform::Quat ParseQuaternion(std::string_view aText);

/// RRGGBBAA in upper case; reads its own 6- or 8-digit form, anything else through the colour
/// text parser of the framework's colour helpers.
[[nodiscard]] std::string FormatColor(const Platform::Color& aValue);
[[nodiscard]] Platform::Color ParseColor(std::string_view aText);

} // namespace Kelmont::JsonNumbers
