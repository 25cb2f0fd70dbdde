#pragma once
#include <string_view>

#include "platform/core/EnumInfo.h"

namespace Platform {

class InputSystem;
class Journal;

/// The preset vibration patterns of the haptics stand-in.
enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

[[nodiscard]] std::string_view ToString(HapticPattern aPattern);

inline const EnumInfo& DescribeEnum(HapticPattern) {
    static const auto info = EnumInfo::Make<HapticPattern>("HapticPattern", {{"Selection", HapticPattern::Selection},
                                                                             {"Success", HapticPattern::Success},
                                                                             {"Warning", HapticPattern::Warning},
                                                                             {"Failure", HapticPattern::Failure},
                                                                             {"LightImpact", HapticPattern::LightImpact},
                                                                             {"MediumImpact", HapticPattern::MediumImpact},
                                                                             {"HeavyImpact", HapticPattern::HeavyImpact},
                                                                             {"RigidImpact", HapticPattern::RigidImpact},
                                                                             {"SoftImpact", HapticPattern::SoftImpact}});
    return info;
}

/// Vibration: a phone's motor is not here, so every call lands in the journal (service "Haptics")
/// and shakes every connected gamepad through SDL's rumble.
class Haptics {
public:
    explicit Haptics(Journal* aJournal = nullptr, InputSystem* aInput = nullptr); // nullptr: the process-wide ones
    [[nodiscard]] static Haptics& Instance();

    /// Whether the device counts as meeting the advanced requirements (a phone with a rich motor).
    /// False on this platform unless a test or the device overrides say otherwise.
    [[nodiscard]] bool MeetsAdvancedRequirements() const { return _advanced; }
    void SetMeetsAdvancedRequirements(bool aAdvanced) { _advanced = aAdvanced; }
    /// Off: calls are recorded as muted and nothing vibrates.
    void SetHapticsActive(bool aActive) { _active = aActive; }
    [[nodiscard]] bool HapticsActive() const { return _active; }

    void PlayPreset(HapticPattern aPattern);
    /// One short pulse; amplitude and frequency 0..1.
    void PlayEmphasis(float aAmplitude, float aFrequency);
    /// A steady vibration for aDuration seconds; amplitude and frequency 0..1.
    void PlayConstant(float aAmplitude, float aFrequency, float aDuration);
    void Stop();

private:
    int Rumble(float aLow, float aHigh, double aSeconds);

    Journal* _journal;
    InputSystem* _input;
    bool _advanced = false;
    bool _active = true;
};

} // namespace Platform
