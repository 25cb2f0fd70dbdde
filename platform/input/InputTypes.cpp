#include "platform/input/InputTypes.h"

namespace Platform {
namespace {

int HexDigit(char aChar) {
    if (aChar >= '0' && aChar <= '9') return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f') return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F') return aChar - 'A' + 10;
    return -1;
}

} // namespace

bool HardwareGuid::IsZero() const {
    for (uint8_t byte : bytes) {
        if (byte != 0) return false;
    }
    return true;
}

std::string HardwareGuid::ToString() const {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::optional<HardwareGuid> HardwareGuid::Parse(std::string_view aText) {
    if (aText.size() != 32) return std::nullopt;
    HardwareGuid guid;
    for (size_t i = 0; i < 16; ++i) {
        const int high = HexDigit(aText[2 * i]);
        const int low = HexDigit(aText[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        guid.bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return guid;
}

std::string_view ToString(ControllerType aType) {
    switch (aType) {
    case ControllerType::Keyboard: return "Keyboard";
    case ControllerType::Mouse: return "Mouse";
    case ControllerType::Joystick: return "Joystick";
    case ControllerType::Custom: return "Custom";
    }
    return "Keyboard";
}

std::string_view ToString(AxisRange aRange) {
    switch (aRange) {
    case AxisRange::Full: return "Full";
    case AxisRange::Positive: return "Positive";
    case AxisRange::Negative: return "Negative";
    }
    return "Full";
}

std::string_view ToString(Pole aPole) { return aPole == Pole::Negative ? "Negative" : "Positive"; }

std::optional<ControllerType> ParseControllerType(std::string_view aText) {
    for (ControllerType type : {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Joystick, ControllerType::Custom}) {
        if (aText == ToString(type)) return type;
    }
    return std::nullopt;
}

std::optional<AxisRange> ParseAxisRange(std::string_view aText) {
    for (AxisRange range : {AxisRange::Full, AxisRange::Positive, AxisRange::Negative}) {
        if (aText == ToString(range)) return range;
    }
    return std::nullopt;
}

std::optional<Pole> ParsePole(std::string_view aText) {
    if (aText == "Positive") return Pole::Positive;
    if (aText == "Negative") return Pole::Negative;
    return std::nullopt;
}

} // namespace Platform
