/*
 * Converts the input enums to fixed words and back, so text produced by ToString parses to the
 * same value. Matching is exact and case-sensitive, and unknown text gives nullopt.
 */
#include "platform/input/InputTypes.h"

namespace Platform {

std::string_view ToString(ControllerType aType) {
    switch (aType) {
    case ControllerType::Keyboard: return "Keyboard";
    case ControllerType::Mouse: return "Mouse";
    case ControllerType::Joystick: return "Joystick";
    case ControllerType::Custom: return "Custom";
    }
    // Reached only by a value outside the enum, which then reads as "Keyboard".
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
    // Comparing through ToString keeps each spelling in one place, but a new enumerator must join
    // this list before it can be parsed.
    for (ControllerType type : {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Joystick, ControllerType::Custom}) {
        if (aText == ToString(type))
            return type;
    }
    return std::nullopt;
}

std::optional<AxisRange> ParseAxisRange(std::string_view aText) {
    for (AxisRange range : {AxisRange::Full, AxisRange::Positive, AxisRange::Negative}) {
        if (aText == ToString(range))
            return range;
    }
    return std::nullopt;
}

// Repeats the literals of ToString(Pole), so the two must change together.
std::optional<Pole> ParsePole(std::string_view aText) {
    if (aText == "Positive")
        return Pole::Positive;
    if (aText == "Negative")
        return Pole::Negative;
    return std::nullopt;
}

} // namespace Platform
