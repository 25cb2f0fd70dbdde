#pragma once
#include <cstdint>
#include <string>

#include "platform/input/InputTypes.h"
#include "platform/input/KeyCode.h"

namespace Platform {

/// One raw input happening, as the window events, the input script or a test deliver it.
/// Positions are window pixels with the origin at the bottom left and y pointing up.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        MouseWheel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        GamepadConnected,
        GamepadDisconnected,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxis,
        Text, // typed characters in `name` (UTF-8); Backspace, Tab and Return type "\b", "\t" and "\n"
    };

    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int button = 0;      // mouse button 0 left, 1 right, 2 middle, 3, 4; or a GamepadButton
    int axis = 0;        // a GamepadAxis
    float x = 0.0f;      // pixels
    float y = 0.0f;      // pixels
    float value = 0.0f;  // gamepad axis -1..1 (up and right positive); wheel steps (up positive)
    int64_t touchId = 0; // finger id, stable while the finger is down
    int device = 0;      // gamepad: SDL instance id, or the script's pad number
    std::string name;    // gamepad name on connect; the characters of a Text event
    HardwareGuid guid;   // gamepad model on connect

    [[nodiscard]] static InputEvent Key(KeyCode aKey, bool aDown);
    [[nodiscard]] static InputEvent MouseMove(float aX, float aY);
    [[nodiscard]] static InputEvent MouseButton(int aButton, bool aDown);
    [[nodiscard]] static InputEvent MouseWheel(float aSteps);
    [[nodiscard]] static InputEvent Touch(Kind aKind, int64_t aTouchId, float aX, float aY);
    [[nodiscard]] static InputEvent GamepadConnect(int aDevice, std::string aName, const HardwareGuid& aGuid);
    [[nodiscard]] static InputEvent GamepadDisconnect(int aDevice);
    [[nodiscard]] static InputEvent GamepadButton(int aDevice, int aButton, bool aDown);
    [[nodiscard]] static InputEvent GamepadAxis(int aDevice, int aAxis, float aValue);
    [[nodiscard]] static InputEvent Text(std::string aCharacters);
};

} // namespace Platform
