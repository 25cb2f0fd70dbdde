/*
 * Translates keys between KeyCode values, display names, enumerator spellings and SDL scancodes,
 * all from one constant table. Going from a key to its name indexes the table directly, while
 * lookups by name or scancode scan it from the top. The key list and the enum description are
 * derived from the same rows, so a new key needs an enumerator, a row in the matching position and
 * larger array sizes. KeyCode::None has no row, and each function that deals with it does so
 * separately.
 */
#include "platform/input/KeyCode.h"

#include <SDL_scancode.h>

#include <array>
#include <string>
#include <vector>

namespace Platform {
namespace {

// One row per physical key. The two spellings differ for some keys: Alpha1 has the identifier
// "Alpha1" and the name "1".
struct KeyEntry {
    KeyCode key;
    // The enumerator spelling, which DescribeEnum publishes and KeyCodeFromName also accepts.
    std::string_view identifier;
    // The text KeyCodeName returns, with spaces where the identifier has none, as in "Left Shift".
    std::string_view name;
    // A position on the keyboard rather than a character, so a binding stays on the same physical
    // key when the layout changes.
    SDL_Scancode scancode;
};

// Rows must stay in enum order without gaps, because KeyCodeName finds a key at its value minus
// one: Space is 49 and sits at index 48. A row out of place would give wrong names while the
// scanning lookups still worked. The size must equal the number of rows: too small does not
// compile, and too large leaves zeroed rows at the end, with key None and empty names that an
// empty search text would match.
constexpr std::array<KeyEntry, 99> kKeys = {{
    {KeyCode::A, "A", "A", SDL_SCANCODE_A},
    {KeyCode::B, "B", "B", SDL_SCANCODE_B},
    {KeyCode::C, "C", "C", SDL_SCANCODE_C},
    {KeyCode::D, "D", "D", SDL_SCANCODE_D},
    {KeyCode::E, "E", "E", SDL_SCANCODE_E},
    {KeyCode::F, "F", "F", SDL_SCANCODE_F},
    {KeyCode::G, "G", "G", SDL_SCANCODE_G},
    {KeyCode::H, "H", "H", SDL_SCANCODE_H},
    {KeyCode::I, "I", "I", SDL_SCANCODE_I},
    {KeyCode::J, "J", "J", SDL_SCANCODE_J},
    {KeyCode::K, "K", "K", SDL_SCANCODE_K},
    {KeyCode::L, "L", "L", SDL_SCANCODE_L},
    {KeyCode::M, "M", "M", SDL_SCANCODE_M},
    {KeyCode::N, "N", "N", SDL_SCANCODE_N},
    {KeyCode::O, "O", "O", SDL_SCANCODE_O},
    {KeyCode::P, "P", "P", SDL_SCANCODE_P},
    {KeyCode::Q, "Q", "Q", SDL_SCANCODE_Q},
    {KeyCode::R, "R", "R", SDL_SCANCODE_R},
    {KeyCode::S, "S", "S", SDL_SCANCODE_S},
    {KeyCode::T, "T", "T", SDL_SCANCODE_T},
    {KeyCode::U, "U", "U", SDL_SCANCODE_U},
    {KeyCode::V, "V", "V", SDL_SCANCODE_V},
    {KeyCode::W, "W", "W", SDL_SCANCODE_W},
    {KeyCode::X, "X", "X", SDL_SCANCODE_X},
    {KeyCode::Y, "Y", "Y", SDL_SCANCODE_Y},
    {KeyCode::Z, "Z", "Z", SDL_SCANCODE_Z},
    {KeyCode::Alpha1, "Alpha1", "1", SDL_SCANCODE_1},
    {KeyCode::Alpha2, "Alpha2", "2", SDL_SCANCODE_2},
    {KeyCode::Alpha3, "Alpha3", "3", SDL_SCANCODE_3},
    {KeyCode::Alpha4, "Alpha4", "4", SDL_SCANCODE_4},
    {KeyCode::Alpha5, "Alpha5", "5", SDL_SCANCODE_5},
    {KeyCode::Alpha6, "Alpha6", "6", SDL_SCANCODE_6},
    {KeyCode::Alpha7, "Alpha7", "7", SDL_SCANCODE_7},
    {KeyCode::Alpha8, "Alpha8", "8", SDL_SCANCODE_8},
    {KeyCode::Alpha9, "Alpha9", "9", SDL_SCANCODE_9},
    {KeyCode::Alpha0, "Alpha0", "0", SDL_SCANCODE_0},
    {KeyCode::F1, "F1", "F1", SDL_SCANCODE_F1},
    {KeyCode::F2, "F2", "F2", SDL_SCANCODE_F2},
    {KeyCode::F3, "F3", "F3", SDL_SCANCODE_F3},
    {KeyCode::F4, "F4", "F4", SDL_SCANCODE_F4},
    {KeyCode::F5, "F5", "F5", SDL_SCANCODE_F5},
    {KeyCode::F6, "F6", "F6", SDL_SCANCODE_F6},
    {KeyCode::F7, "F7", "F7", SDL_SCANCODE_F7},
    {KeyCode::F8, "F8", "F8", SDL_SCANCODE_F8},
    {KeyCode::F9, "F9", "F9", SDL_SCANCODE_F9},
    {KeyCode::F10, "F10", "F10", SDL_SCANCODE_F10},
    {KeyCode::F11, "F11", "F11", SDL_SCANCODE_F11},
    {KeyCode::F12, "F12", "F12", SDL_SCANCODE_F12},
    {KeyCode::Space, "Space", "Space", SDL_SCANCODE_SPACE},
    {KeyCode::Return, "Return", "Return", SDL_SCANCODE_RETURN},
    {KeyCode::Escape, "Escape", "Escape", SDL_SCANCODE_ESCAPE},
    {KeyCode::Backspace, "Backspace", "Backspace", SDL_SCANCODE_BACKSPACE},
    {KeyCode::Tab, "Tab", "Tab", SDL_SCANCODE_TAB},
    {KeyCode::CapsLock, "CapsLock", "Caps Lock", SDL_SCANCODE_CAPSLOCK},
    {KeyCode::LeftShift, "LeftShift", "Left Shift", SDL_SCANCODE_LSHIFT},
    {KeyCode::RightShift, "RightShift", "Right Shift", SDL_SCANCODE_RSHIFT},
    {KeyCode::LeftControl, "LeftControl", "Left Control", SDL_SCANCODE_LCTRL},
    {KeyCode::RightControl, "RightControl", "Right Control", SDL_SCANCODE_RCTRL},
    {KeyCode::LeftAlt, "LeftAlt", "Left Alt", SDL_SCANCODE_LALT},
    {KeyCode::RightAlt, "RightAlt", "Right Alt", SDL_SCANCODE_RALT},
    {KeyCode::LeftCommand, "LeftCommand", "Left Command", SDL_SCANCODE_LGUI},
    {KeyCode::RightCommand, "RightCommand", "Right Command", SDL_SCANCODE_RGUI},
    {KeyCode::UpArrow, "UpArrow", "Up Arrow", SDL_SCANCODE_UP},
    {KeyCode::DownArrow, "DownArrow", "Down Arrow", SDL_SCANCODE_DOWN},
    {KeyCode::LeftArrow, "LeftArrow", "Left Arrow", SDL_SCANCODE_LEFT},
    {KeyCode::RightArrow, "RightArrow", "Right Arrow", SDL_SCANCODE_RIGHT},
    {KeyCode::Insert, "Insert", "Insert", SDL_SCANCODE_INSERT},
    {KeyCode::Delete, "Delete", "Delete", SDL_SCANCODE_DELETE},
    {KeyCode::Home, "Home", "Home", SDL_SCANCODE_HOME},
    {KeyCode::End, "End", "End", SDL_SCANCODE_END},
    {KeyCode::PageUp, "PageUp", "Page Up", SDL_SCANCODE_PAGEUP},
    {KeyCode::PageDown, "PageDown", "Page Down", SDL_SCANCODE_PAGEDOWN},
    {KeyCode::Minus, "Minus", "Minus", SDL_SCANCODE_MINUS},
    {KeyCode::Equals, "Equals", "Equals", SDL_SCANCODE_EQUALS},
    {KeyCode::LeftBracket, "LeftBracket", "Left Bracket", SDL_SCANCODE_LEFTBRACKET},
    {KeyCode::RightBracket, "RightBracket", "Right Bracket", SDL_SCANCODE_RIGHTBRACKET},
    {KeyCode::Backslash, "Backslash", "Backslash", SDL_SCANCODE_BACKSLASH},
    {KeyCode::Semicolon, "Semicolon", "Semicolon", SDL_SCANCODE_SEMICOLON},
    {KeyCode::Quote, "Quote", "Quote", SDL_SCANCODE_APOSTROPHE},
    {KeyCode::BackQuote, "BackQuote", "Back Quote", SDL_SCANCODE_GRAVE},
    {KeyCode::Comma, "Comma", "Comma", SDL_SCANCODE_COMMA},
    {KeyCode::Period, "Period", "Period", SDL_SCANCODE_PERIOD},
    {KeyCode::Slash, "Slash", "Slash", SDL_SCANCODE_SLASH},
    {KeyCode::Keypad0, "Keypad0", "Keypad 0", SDL_SCANCODE_KP_0},
    {KeyCode::Keypad1, "Keypad1", "Keypad 1", SDL_SCANCODE_KP_1},
    {KeyCode::Keypad2, "Keypad2", "Keypad 2", SDL_SCANCODE_KP_2},
    {KeyCode::Keypad3, "Keypad3", "Keypad 3", SDL_SCANCODE_KP_3},
    {KeyCode::Keypad4, "Keypad4", "Keypad 4", SDL_SCANCODE_KP_4},
    {KeyCode::Keypad5, "Keypad5", "Keypad 5", SDL_SCANCODE_KP_5},
    {KeyCode::Keypad6, "Keypad6", "Keypad 6", SDL_SCANCODE_KP_6},
    {KeyCode::Keypad7, "Keypad7", "Keypad 7", SDL_SCANCODE_KP_7},
    {KeyCode::Keypad8, "Keypad8", "Keypad 8", SDL_SCANCODE_KP_8},
    {KeyCode::Keypad9, "Keypad9", "Keypad 9", SDL_SCANCODE_KP_9},
    {KeyCode::KeypadPeriod, "KeypadPeriod", "Keypad Period", SDL_SCANCODE_KP_PERIOD},
    {KeyCode::KeypadDivide, "KeypadDivide", "Keypad Divide", SDL_SCANCODE_KP_DIVIDE},
    {KeyCode::KeypadMultiply, "KeypadMultiply", "Keypad Multiply", SDL_SCANCODE_KP_MULTIPLY},
    {KeyCode::KeypadMinus, "KeypadMinus", "Keypad Minus", SDL_SCANCODE_KP_MINUS},
    {KeyCode::KeypadPlus, "KeypadPlus", "Keypad Plus", SDL_SCANCODE_KP_PLUS},
    {KeyCode::KeypadEnter, "KeypadEnter", "Keypad Enter", SDL_SCANCODE_KP_ENTER},
}};

// The key column alone, built at compile time so that AllKeyCodes can hand out a view without
// allocating. Its size has to follow that of kKeys.
constexpr std::array<KeyCode, 99> kAll = [] {
    std::array<KeyCode, 99> all{};
    for (size_t i = 0; i < kKeys.size(); ++i)
        all[i] = kKeys[i].key;
    return all;
}();

} // namespace

// Constant-time lookup that relies on the row order of kKeys. KeyCode::A has value 1 and reads row
// 0; KeypadEnter has value 99 and reads row 98.
std::string_view KeyCodeName(KeyCode aKey) {
    const auto index = static_cast<size_t>(aKey);
    // The lower bound keeps None (0) from wrapping around in index - 1. A negative value cast to
    // size_t becomes huge and fails the upper bound, so it gives "None" as well.
    return index >= 1 && index <= kKeys.size() ? kKeys[index - 1].name : std::string_view("None");
}

// Tries both spellings of each row, so "Left Shift" and "LeftShift" give the same key, as do "1"
// and "Alpha1". Case and spaces must match exactly.
std::optional<KeyCode> KeyCodeFromName(std::string_view aName) {
    // "None" is a successful result holding KeyCode::None, which callers can tell apart from the
    // nullopt of an unknown name.
    if (aName == "None")
        return KeyCode::None;
    for (const KeyEntry& entry : kKeys) {
        if (entry.name == aName || entry.identifier == aName)
            return entry.key;
    }
    return std::nullopt;
}

// Scans the rows, since scancodes follow SDL's numbering and not the enum's. SDL_SCANCODE_UNKNOWN
// is in no row and so ends as None.
KeyCode KeyCodeFromScancode(int aScancode) {
    for (const KeyEntry& entry : kKeys) {
        if (entry.scancode == aScancode)
            return entry.key;
    }
    return KeyCode::None;
}

// The span points at static data and stays valid for the whole run. None is not in it.
std::span<const KeyCode> AllKeyCodes() { return kAll; }

// The argument's value is ignored; its type alone selects this overload. The description is built
// on the first call and shared by later ones, so the returned reference stays valid.
const EnumInfo& DescribeEnum(KeyCode) {
    static const EnumInfo info = [] {
        // None is added by hand because kKeys has no row for it; without this entry the
        // description would lack the value 0.
        std::vector<EnumInfo::Entry> entries{{"None", 0}};
        for (const KeyEntry& entry : kKeys)
            entries.push_back({std::string(entry.identifier), static_cast<int64_t>(entry.key)});
        return EnumInfo("KeyCode", std::move(entries));
    }();
    return info;
}

} // namespace Platform
