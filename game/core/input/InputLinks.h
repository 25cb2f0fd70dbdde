#pragma once
#include <array>
#include <functional>
#include <string>

#include "game/core/input/InputKind.h"

namespace Vexmire {

/// The popup the input service schedules when a gamepad comes or goes: the fields of the
/// notification queue's popup that change; the queue's own fields take the gamepad kind, not
/// visible yet, no sound, no view, not achieved, picture shown.
struct GamepadPopup {
    float maxValue = 100.0f;
    float fromValue = 0.0f;
    float toValue = 100.0f;
    std::string picture;     // the gamepad's icon sprite
    std::string title;       // the gamepad's name
    std::string description; // a localised text
    float delay = 3.0f;      // seconds shown
};

/// What the input services reach in the screens and the composition root: the notification
/// queue, the three input aids of the Menu scenario and the config's action names.
/// Each link is a plain function so the services build and test on their own; the composition
/// root (or a test) sets them, and an unset link does nothing.
struct InputLinks {
    std::function<void(const GamepadPopup&)> schedulePopup;      // the notification queue
    std::function<void(InputKind, bool)> setInputAidEnabled;     // cursor, gamepad navigation or touch controls
    std::function<std::array<std::string, 4>()> axisActionNames; // move horizontal/vertical, aim horizontal/vertical

    /// The links in use (process-wide, main thread).
    [[nodiscard]] static InputLinks& Current();
    /// Replaces every link; returns the old ones (tests put them back).
    static InputLinks Set(InputLinks aLinks);

    // Calls through the links, with their defaults.
    static void SchedulePopup(const GamepadPopup& aPopup);
    static void SetInputAidEnabled(InputKind aKind, bool aEnabled);
    /// The config preset's defaults ("Horizontal", "Vertical", "Aim Horizontal", "Aim Vertical")
    /// unless linked.
    [[nodiscard]] static std::array<std::string, 4> AxisActionNames();
};

} // namespace Vexmire
