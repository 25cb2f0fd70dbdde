#pragma once
#include <cmath>

namespace Platform {

/// Levels at or below this are silence: the mixer treats them as a gain of exactly 0.
inline constexpr float kSilentDecibels = -80.0f;

/// Linear gain of a level in decibels; kSilentDecibels and below give 0.
[[nodiscard]] inline float DecibelsToGain(float aDecibels) {
    if (!(aDecibels > kSilentDecibels)) { // NaN counts as silence too
        return 0.0f;
    }
    return std::pow(10.0f, aDecibels / 20.0f);
}

/// Level in decibels of a linear gain; 0 and below give kSilentDecibels.
[[nodiscard]] inline float GainToDecibels(float aGain) {
    if (!(aGain > 0.0f)) {
        return kSilentDecibels;
    }
    const float decibels = 20.0f * std::log10(aGain);
    return decibels < kSilentDecibels ? kSilentDecibels : decibels;
}

} // namespace Platform
