/*
 * Turns the frame-rate setting into the rate given to the platform, with 120 standing for the
 * screen's own refresh rate.
 */
#include <cmath>

#include "framework/log/K.h"
#include "game/core/saves/SettingsBox.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"

namespace Vexmire {

void SettingsBox::ApplyScreenSettings() const {
    int rate = targetFrameRate;
    if (rate == 120) {
        // std::nearbyint rounds halves to even in the default rounding mode.
        const double screen = std::nearbyint(Platform::Device::CurrentRefreshRate().Value());
        // A screen at 59.94 Hz gives 60; a NaN or a value such as 0 fails the test.
        if (screen >= 1.0 && screen <= 1000.0) {
            rate = static_cast<int>(screen);
        } else {
            Kelmont::K::Warning("[SettingsBox] The screen reports no usable refresh rate; the target frame rate stays 60.");
            rate = 60;
        }
    }
    Platform::Time::SetTargetFrameRate(rate);
}

} // namespace Vexmire
