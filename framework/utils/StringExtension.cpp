#include "framework/utils/StringExtension.h"

#include <charconv>

#include "framework/log/K.h"
#include "framework/utils/HexDigits.h"

namespace Kelmont {
namespace {

bool IsWhite(char aChar) { return aChar == ' ' || aChar == '\t' || aChar == '\n' || aChar == '\r' || aChar == '\v' || aChar == '\f'; }
bool IsUpper(char aChar) { return aChar >= 'A' && aChar <= 'Z'; }
bool IsDigit(char aChar) { return aChar >= '0' && aChar <= '9'; }
char ToUpper(char aChar) { return aChar >= 'a' && aChar <= 'z' ? static_cast<char>(aChar - 'a' + 'A') : aChar; }

size_t LastSeparator(std::string_view aPath) {
    const size_t slash = aPath.rfind('/');
    return slash != std::string_view::npos ? slash : aPath.rfind('\\');
}

} // namespace

std::string StringExtension::RemoveSpaces(std::string_view aText) {
    std::string out;
    out.reserve(aText.size());
    for (const char c : aText) {
        if (c != ' ') out += c;
    }
    return out;
}

bool StringExtension::IsNullOrEmpty(std::string_view aText, bool aTrimSpaces) {
    if (!aTrimSpaces) {
        return aText.empty();
    }
    for (const char c : aText) {
        if (!IsWhite(c)) return false;
    }
    return true;
}

std::optional<Platform::Color> StringExtension::TryHexToColor(std::string_view aHex) {
    if (!aHex.empty() && aHex.front() == '#') {
        aHex.remove_prefix(1);
    }
    if (aHex.size() < 3) {
        return std::nullopt;
    }
    if (aHex.size() > 5) {
        const int r = HexDigits::Byte(aHex, 0);
        const int g = HexDigits::Byte(aHex, 2);
        const int b = HexDigits::Byte(aHex, 4);
        const int a = aHex.size() == 8 ? HexDigits::Byte(aHex, 6) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0) return std::nullopt;
        return Platform::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    }
    const int r = HexDigits::Value(aHex[0]);
    const int g = HexDigits::Value(aHex[1]);
    const int b = HexDigits::Value(aHex[2]);
    const int a = aHex.size() == 4 ? HexDigits::Value(aHex[3]) : 15;
    if (r < 0 || g < 0 || b < 0 || a < 0) return std::nullopt;
    return Platform::Color(r * 17 / 255.0f, g * 17 / 255.0f, b * 17 / 255.0f, a * 17 / 255.0f);
}

Platform::Color StringExtension::HexToColor(std::string_view aHex) {
    if (const auto color = TryHexToColor(aHex)) {
        return *color;
    }
    K::Warning("[StringExtension] `" + std::string(aHex) + "` is no hex colour; read as (0, 0, 0, 0)");
    return Platform::Color::Clear();
}

std::string StringExtension::Nicify(std::string_view aText) {
    std::string out;
    if (aText.empty()) {
        return out;
    }
    out.reserve(aText.size() * 2);
    out += ToUpper(aText[0]);
    for (size_t i = 1; i < aText.size(); ++i) {
        const char c = aText[i];
        const char previous = aText[i - 1];
        if (c == '_') {
            out += ' ';
            continue;
        }
        if (IsUpper(c) && previous != '_' && previous != ' ') {
            out += ' ';
        } else if (IsDigit(c) && previous != ' ' && previous != '_' && !IsDigit(previous)) {
            out += ' ';
        }
        out += c;
    }
    return out;
}

float StringExtension::ToFloat(std::string_view aText, float aDefaultValue) {
    if (aText.empty()) {
        return aDefaultValue;
    }
    int points = 0;
    int digits = 0;
    for (const char c : aText) {
        if (c == '.') {
            ++points;
        } else if (IsDigit(c)) {
            ++digits;
        } else {
            return 0.0f;
        }
    }
    if (points > 1 || digits == 0) {
        return 0.0f;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), value, std::chars_format::fixed);
    return error == std::errc() && end == aText.data() + aText.size() ? value : 0.0f;
}

std::string StringExtension::Parent(std::string_view aPath) {
    if (aPath.size() <= 1) {
        return std::string(aPath);
    }
    const char separator = aPath.find('/') != std::string_view::npos ? '/' : '\\';
    const size_t last = aPath.rfind(separator);
    if (last == std::string_view::npos) {
        return std::string(aPath);
    }
    if (last == aPath.size() - 1) {
        const size_t before = last == 0 ? std::string_view::npos : aPath.rfind(separator, last - 1);
        if (before == std::string_view::npos) {
            return std::string(aPath);
        }
        return std::string(aPath.substr(0, before + 1));
    }
    return std::string(aPath.substr(0, last));
}

std::string StringExtension::FileOrDirectoryName(std::string_view aPath) {
    if (aPath.size() < 2) {
        return std::string(aPath);
    }
    size_t separator = LastSeparator(aPath);
    const size_t dot = aPath.rfind('.');
    if (dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator)) {
        aPath = aPath.substr(0, dot);
    }
    if (separator != std::string_view::npos && separator == aPath.size() - 1) {
        aPath = aPath.substr(0, separator);
        separator = LastSeparator(aPath);
    }
    return std::string(separator == std::string_view::npos ? aPath : aPath.substr(separator + 1));
}

} // namespace Kelmont
