#pragma once
#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The kind of input the player is using, decided every frame by the input service.
enum class InputKind { KeyboardAndMouse = 0, Gamepad = 1, Touch = 2 };

inline const Platform::EnumInfo& DescribeEnum(InputKind) {
    static const auto info = Platform::EnumInfo::Make<InputKind>(
        "InputKind", {{"KeyboardAndMouse", InputKind::KeyboardAndMouse}, {"Gamepad", InputKind::Gamepad}, {"Touch", InputKind::Touch}});
    return info;
}

/// The settings record's input kind values ("input_kind").
namespace InputKindSetting {
inline constexpr int kAutomatic = 0;
inline constexpr int kKeyboardAndMouse = 1;
inline constexpr int kGamepad = 2;
inline constexpr int kTouch = 3;
} // namespace InputKindSetting

} // namespace Vexmire
