#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Kelmont {

/// The text forms in which the preference utility stores vectors, rotations and numbers:
/// parts joined by single spaces, numbers written with the device's decimal separator and no
/// exponent, and read back with either a point or a comma as decimal separator.
struct KelPlayerPrefs {
    [[nodiscard]] static std::string Vec2ToStr(const Platform::Vec2& aValue);
    /// The zero vector with fewer than two parts.
    [[nodiscard]] static Platform::Vec2 StrToVec2(std::string_view aText);
    [[nodiscard]] static std::string Vec3ToStr(const Platform::Vec3& aValue);
    /// The zero vector with fewer than three parts.
    [[nodiscard]] static Platform::Vec3 StrToVec3(std::string_view aText);
    /// "x y z w".
    [[nodiscard]] static std::string QuatToStr(const Platform::Quat& aValue);
    /// The identity rotation with fewer than four parts.
    [[nodiscard]] static Platform::Quat StrToQuat(std::string_view aText);

    /// Every "," read as ".", then an en-US number: digits, a decimal point, a sign and a
    /// currency sign allowed, no exponent. 0 when the text does not parse.
    [[nodiscard]] static float ParseFloat(std::string_view aText);
    [[nodiscard]] static double ParseDouble(std::string_view aText);

    /// Numbers joined by single spaces, in the device's format.
    [[nodiscard]] static std::string FloatsToStr(const std::vector<float>& aValues);
    [[nodiscard]] static std::string IntsToStr(const std::vector<int>& aValues);
    /// Each part read with ParseFloat.
    [[nodiscard]] static std::vector<float> StrToFloats(std::string_view aText);
    /// Each part read as an integer, 0 when it does not parse.
    [[nodiscard]] static std::vector<int> StrToInts(std::string_view aText);

    /// aText split at every single space (two spaces give an empty part between them).
    [[nodiscard]] static std::vector<std::string_view> Split(std::string_view aText);
};

} // namespace Kelmont
