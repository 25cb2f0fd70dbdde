/*
 * Turns haptic requests into low and high strengths, sends them to the input system's joysticks
 * and journals the outcome. The Play methods reduce their arguments to two strengths and a
 * duration and pass them to Rumble, which checks the active flag and counts the pads that
 * accepted. They journal after that, so a muted call still leaves an entry, with zero gamepads.
 * Stop bypasses both Rumble and the flag.
 */
#include "platform/services/Haptics.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/input/InputSystem.h"
#include "platform/services/Journal.h"

namespace Platform {
namespace {

struct PatternRumble {
    float low;
    float high;
    double seconds;
};

PatternRumble RumbleOf(HapticPattern aPattern) {
    switch (aPattern) {
    case HapticPattern::Selection: return {0.0f, 0.3f, 0.03};
    case HapticPattern::Success: return {0.3f, 0.6f, 0.15};
    case HapticPattern::Warning: return {0.5f, 0.5f, 0.2};
    case HapticPattern::Failure: return {0.8f, 0.4f, 0.3};
    case HapticPattern::LightImpact: return {0.2f, 0.2f, 0.05};
    case HapticPattern::MediumImpact: return {0.5f, 0.4f, 0.08};
    case HapticPattern::HeavyImpact: return {1.0f, 0.6f, 0.12};
    case HapticPattern::RigidImpact: return {0.3f, 1.0f, 0.05};
    case HapticPattern::SoftImpact: return {0.6f, 0.1f, 0.1};
    }
    // A value outside the enum ends up here and gives zero strength for zero seconds.
    return {0.0f, 0.0f, 0.0};
}

// The finite test comes first because clamp lets NaN through. Infinity also becomes 0 here, not 1.
float Unit(float aValue) { return std::isfinite(aValue) ? std::clamp(aValue, 0.0f, 1.0f) : 0.0f; }
// Writes the shortest text that reads back as the same double. A widened float shows its extra
// digits: 0.3f is recorded as 0.30000001192092896.
std::string Number(double aValue) { return nlohmann::json(aValue).dump(); }

} // namespace

std::string_view ToString(HapticPattern aPattern) {
    // The enum value is the index, so this order must match the declaration of HapticPattern.
    static const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",   "LightImpact",
                                  "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
    return names[static_cast<int>(aPattern)];
}

// Neither pointer is owned; whatever is passed in must outlive this object.
Haptics::Haptics(Journal* aJournal, InputSystem* aInput)
    : _journal(aJournal != nullptr ? aJournal : &Journal::Instance()), _input(aInput != nullptr ? aInput : &InputSystem::Instance()) {}

Haptics& Haptics::Instance() {
    static Haptics haptics;
    return haptics;
}

int Haptics::Rumble(float aLow, float aHigh, double aSeconds) {
    if (!_active)
        return 0;
    int rumbled = 0;
    for (Controller* joystick : _input->Joysticks()) {
        // A pad counts only when the input system reports that it took the rumble.
        rumbled += _input->Rumble(*joystick, aLow, aHigh, aSeconds) ? 1 : 0;
    }
    return rumbled;
}

void Haptics::PlayPreset(HapticPattern aPattern) {
    const PatternRumble rumble = RumbleOf(aPattern);
    const int pads = Rumble(rumble.low, rumble.high, rumble.seconds);
    _journal->Record(
        "Haptics", "Preset",
        {{"pattern", std::string(ToString(aPattern))}, {"active", _active ? "true" : "false"}, {"gamepads", std::to_string(pads)}});
}

void Haptics::PlayEmphasis(float aAmplitude, float aFrequency) {
    const float amplitude = Unit(aAmplitude);
    const float frequency = Unit(aFrequency);
    // Frequency splits the amplitude between the two strengths, whose sum stays the amplitude: 0.8
    // at frequency 0.25 gives low 0.6 and high 0.2.
    const int pads = Rumble(amplitude * (1.0f - frequency), amplitude * frequency, 0.06);
    _journal->Record("Haptics", "Emphasis",
                     {{"amplitude", Number(amplitude)},
                      {"frequency", Number(frequency)},
                      {"active", _active ? "true" : "false"},
                      {"gamepads", std::to_string(pads)}});
}

void Haptics::PlayConstant(float aAmplitude, float aFrequency, float aDuration) {
    const float amplitude = Unit(aAmplitude);
    const float frequency = Unit(aFrequency);
    // Limits a steady rumble to 30 seconds; NaN and infinity become 0.
    const double duration = std::isfinite(aDuration) ? std::clamp(static_cast<double>(aDuration), 0.0, 30.0) : 0.0;
    const int pads = Rumble(amplitude * (1.0f - frequency), amplitude * frequency, duration);
    _journal->Record("Haptics", "Constant",
                     {{"amplitude", Number(amplitude)},
                      {"frequency", Number(frequency)},
                      {"duration", Number(duration)},
                      {"active", _active ? "true" : "false"},
                      {"gamepads", std::to_string(pads)}});
}

void Haptics::Stop() {
    // With no check of the active flag, a rumble begun before muting can still be ended.
    for (Controller* joystick : _input->Joysticks())
        _input->Rumble(*joystick, 0.0f, 0.0f, 0.0);
    _journal->Record("Haptics", "Stop");
}

} // namespace Platform
