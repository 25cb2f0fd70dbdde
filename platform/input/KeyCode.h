#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/EnumInfo.h"

namespace Platform {

/// A physical key, named for the US layout (the position counts, not the printed letter).
/// Values are stable: saved bindings and designer tables refer to keys by their names.
enum class KeyCode {
    None = 0,
    A = 1,
    B = 2,
    C = 3,
    D = 4,
    E = 5,
    F = 6,
    G = 7,
    H = 8,
    I = 9,
    J = 10,
    K = 11,
    L = 12,
    M = 13,
    N = 14,
    O = 15,
    P = 16,
    Q = 17,
    R = 18,
    S = 19,
    T = 20,
    U = 21,
    V = 22,
    W = 23,
    X = 24,
    Y = 25,
    Z = 26,
    Alpha1 = 27,
    Alpha2 = 28,
    Alpha3 = 29,
    Alpha4 = 30,
    Alpha5 = 31,
    Alpha6 = 32,
    Alpha7 = 33,
    Alpha8 = 34,
    Alpha9 = 35,
    Alpha0 = 36,
    F1 = 37,
    F2 = 38,
    F3 = 39,
    F4 = 40,
    F5 = 41,
    F6 = 42,
    F7 = 43,
    F8 = 44,
    F9 = 45,
    F10 = 46,
    F11 = 47,
    F12 = 48,
    Space = 49,
    Return = 50,
    Escape = 51,
    Backspace = 52,
    Tab = 53,
    CapsLock = 54,
    LeftShift = 55,
    RightShift = 56,
    LeftControl = 57,
    RightControl = 58,
    LeftAlt = 59,
    RightAlt = 60,
    LeftCommand = 61,
    RightCommand = 62,
    UpArrow = 63,
    DownArrow = 64,
    LeftArrow = 65,
    RightArrow = 66,
    Insert = 67,
    Delete = 68,
    Home = 69,
    End = 70,
    PageUp = 71,
    PageDown = 72,
    Minus = 73,
    Equals = 74,
    LeftBracket = 75,
    RightBracket = 76,
    Backslash = 77,
    Semicolon = 78,
    Quote = 79,
    BackQuote = 80,
    Comma = 81,
    Period = 82,
    Slash = 83,
    Keypad0 = 84,
    Keypad1 = 85,
    Keypad2 = 86,
    Keypad3 = 87,
    Keypad4 = 88,
    Keypad5 = 89,
    Keypad6 = 90,
    Keypad7 = 91,
    Keypad8 = 92,
    Keypad9 = 93,
    KeypadPeriod = 94,
    KeypadDivide = 95,
    KeypadMultiply = 96,
    KeypadMinus = 97,
    KeypadPlus = 98,
    KeypadEnter = 99,
};

/// The key's display and data name ("Space", "Left Shift", "A"); "None" for KeyCode::None.
[[nodiscard]] std::string_view KeyCodeName(KeyCode aKey);
/// The key of a name, also accepting the enumerator spelling ("LeftShift"); none when unknown.
[[nodiscard]] std::optional<KeyCode> KeyCodeFromName(std::string_view aName);
/// The key at an SDL scancode; KeyCode::None for keys the game does not know.
[[nodiscard]] KeyCode KeyCodeFromScancode(int aScancode);
/// Every known key, in enumeration order.
[[nodiscard]] std::span<const KeyCode> AllKeyCodes();
/// Data files name keys by their enumerator spelling ("LeftShift", "Alpha1", "None").
[[nodiscard]] const EnumInfo& DescribeEnum(KeyCode);

} // namespace Platform
