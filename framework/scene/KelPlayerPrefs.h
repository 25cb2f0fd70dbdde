#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Platform {
class PrefsStore;
}

namespace Kelmont {

/// Stores and restores the preference-marked members of an object, one preferences-store entry
/// per member. A member is marked in its type's description with its preference key:
///
///     aType.Field("volume", &AudioSettings::volume).Preference("audio_volume");
///
/// Stored as: string and int as themselves, float as float, bool as int 1 or 0; vectors and
/// rotations as space-separated numbers; colours as RRGGBB hex (no alpha); enumerations by
/// name; float and int vectors as space-separated numbers. Other types are skipped with a
/// warning. A member whose entry is absent or cannot be read back keeps its value.
///
/// The text forms in which the preference utility stores vectors, rotations and numbers:
/// parts joined by single spaces, numbers written with the device's decimal separator and no
/// exponent, and read back with either a point or a comma as decimal separator.
struct KelPlayerPrefs {
    /// Into the application's preferences store; nothing is saved to disk until it is saved.
    template <typename T>
    static void Serialize(const T& aObject) {
        Serialize(Platform::TypeInfo::Get<T>(), &aObject, DefaultStore());
    }
    template <typename T>
    static void Deserialize(T& aObject) {
        Deserialize(Platform::TypeInfo::Get<T>(), &aObject, DefaultStore());
    }
    /// The same with an explicit store and type (aObject is a value of exactly aType).
    static void Serialize(const Platform::TypeInfo& aType, const void* aObject, Platform::PrefsStore& aStore);
    static void Deserialize(const Platform::TypeInfo& aType, void* aObject, const Platform::PrefsStore& aStore);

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

private:
    [[nodiscard]] static Platform::PrefsStore& DefaultStore();
};

} // namespace Kelmont
