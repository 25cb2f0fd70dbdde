#include "framework/scene/KelPlayerPrefs.h"

#include "platform/core/NumberFormat.h"

namespace Kelmont {
namespace {

using Platform::NumberFormat::FormatFloat;

constexpr Platform::NumberStyles ParseStyles = Platform::NumberStyles::Integer | Platform::NumberStyles::AllowDecimalPoint |
                                               Platform::NumberStyles::AllowThousands | Platform::NumberStyles::AllowCurrencySymbol;

std::string Joined(std::initializer_list<float> aValues) {
    std::string out;
    for (const float value : aValues) {
        if (!out.empty()) out += ' ';
        out += FormatFloat(value);
    }
    return out;
}

std::string WithPoints(std::string_view aText) {
    std::string text(aText);
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

} // namespace

std::vector<std::string_view> KelPlayerPrefs::Split(std::string_view aText) {
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (true) {
        const size_t space = aText.find(' ', at);
        parts.push_back(aText.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at));
        if (space == std::string_view::npos) return parts;
        at = space + 1;
    }
}

std::string KelPlayerPrefs::Vec2ToStr(const Platform::Vec2& aValue) { return Joined({aValue.x, aValue.y}); }

Platform::Vec2 KelPlayerPrefs::StrToVec2(std::string_view aText) {
    const auto parts = Split(aText);
    if (parts.size() < 2) return {};
    return {ParseFloat(parts[0]), ParseFloat(parts[1])};
}

std::string KelPlayerPrefs::Vec3ToStr(const Platform::Vec3& aValue) { return Joined({aValue.x, aValue.y, aValue.z}); }

Platform::Vec3 KelPlayerPrefs::StrToVec3(std::string_view aText) {
    const auto parts = Split(aText);
    if (parts.size() < 3) return {};
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

std::string KelPlayerPrefs::QuatToStr(const Platform::Quat& aValue) { return Joined({aValue.x, aValue.y, aValue.z, aValue.w}); }

Platform::Quat KelPlayerPrefs::StrToQuat(std::string_view aText) {
    const auto parts = Split(aText);
    if (parts.size() < 4) return Platform::Quat::Identity();
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]), ParseFloat(parts[3])};
}

float KelPlayerPrefs::ParseFloat(std::string_view aText) {
    float value = 0.0f;
    return Platform::NumberFormat::TryParseFloat(WithPoints(aText), value, Platform::Culture::Invariant(), ParseStyles) ? value : 0.0f;
}

double KelPlayerPrefs::ParseDouble(std::string_view aText) {
    double value = 0.0;
    return Platform::NumberFormat::TryParseDouble(WithPoints(aText), value, Platform::Culture::Invariant(), ParseStyles) ? value : 0.0;
}

std::string KelPlayerPrefs::FloatsToStr(const std::vector<float>& aValues) {
    std::string out;
    for (size_t i = 0; i < aValues.size(); ++i) {
        if (i > 0) out += ' ';
        out += FormatFloat(aValues[i]);
    }
    return out;
}

std::string KelPlayerPrefs::IntsToStr(const std::vector<int>& aValues) {
    std::string out;
    for (size_t i = 0; i < aValues.size(); ++i) {
        if (i > 0) out += ' ';
        out += Platform::NumberFormat::FormatInt(aValues[i]);
    }
    return out;
}

std::vector<float> KelPlayerPrefs::StrToFloats(std::string_view aText) {
    std::vector<float> values;
    if (aText.empty()) return values;
    for (const auto part : Split(aText)) {
        values.push_back(ParseFloat(part));
    }
    return values;
}

std::vector<int> KelPlayerPrefs::StrToInts(std::string_view aText) {
    std::vector<int> values;
    if (aText.empty()) return values;
    for (const auto part : Split(aText)) {
        int32_t value = 0;
        values.push_back(Platform::NumberFormat::TryParseInt(part, value) ? value : 0);
    }
    return values;
}

} // namespace Kelmont
