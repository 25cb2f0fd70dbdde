#include "framework/scene/KelPlayerPrefs.h"

#include "framework/json/KelJSONNumbers.h"
#include "framework/utils/StringExtension.h"

// The preference texts are the JSON items' number texts: the device's decimal separator on
// writing, never an exponent (it would not read back), a point or a comma on reading.
namespace Kelmont {

std::vector<std::string_view> KelPlayerPrefs::Split(std::string_view aText) { return StringExtension::Split(aText, ' '); }

std::string KelPlayerPrefs::Vec2ToStr(const Platform::Vec2& aValue) { return JsonNumbers::FormatVector2(aValue); }

Platform::Vec2 KelPlayerPrefs::StrToVec2(std::string_view aText) { return JsonNumbers::ParseVector2(aText); }

std::string KelPlayerPrefs::Vec3ToStr(const Platform::Vec3& aValue) { return JsonNumbers::FormatVector3(aValue); }

Platform::Vec3 KelPlayerPrefs::StrToVec3(std::string_view aText) { return JsonNumbers::ParseVector3(aText); }

std::string KelPlayerPrefs::QuatToStr(const Platform::Quat& aValue) { return JsonNumbers::FormatQuaternion(aValue); }

Platform::Quat KelPlayerPrefs::StrToQuat(std::string_view aText) { return JsonNumbers::ParseQuaternion(aText); }

float KelPlayerPrefs::ParseFloat(std::string_view aText) { return JsonNumbers::ParseFloat(aText); }

double KelPlayerPrefs::ParseDouble(std::string_view aText) { return JsonNumbers::ParseDouble(aText); }

std::string KelPlayerPrefs::FloatsToStr(const std::vector<float>& aValues) {
    std::string out;
    for (size_t i = 0; i < aValues.size(); ++i) {
        if (i > 0)
            out += ' ';
        out += JsonNumbers::FormatFloat(aValues[i]);
    }
    return out;
}

std::string KelPlayerPrefs::IntsToStr(const std::vector<int>& aValues) {
    std::string out;
    for (size_t i = 0; i < aValues.size(); ++i) {
        if (i > 0)
            out += ' ';
        out += JsonNumbers::FormatInt(aValues[i]);
    }
    return out;
}

// An empty text is an empty array (one empty part would make it one element long).
std::vector<float> KelPlayerPrefs::StrToFloats(std::string_view aText) {
    std::vector<float> values;
    if (aText.empty())
        return values;
    for (const auto part : Split(aText)) {
        values.push_back(ParseFloat(part));
    }
    return values;
}

std::vector<int> KelPlayerPrefs::StrToInts(std::string_view aText) {
    std::vector<int> values;
    if (aText.empty())
        return values;
    for (const auto part : Split(aText)) {
        values.push_back(JsonNumbers::ParseInt(part));
    }
    return values;
}

} // namespace Kelmont
