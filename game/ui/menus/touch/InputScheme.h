#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The four layouts of the on-screen touch controls, stored as the settings' `inputTheme`.
/// Layout number N in the settings record (`scheme0NButtonsX` …) belongs to the value N − 1.
enum class InputScheme { Casual = 0, Improved = 1, Gamepad = 2, SimplifiedGamepad = 3 };

/// What an on-screen button of a layout is; its value is also its place among the fed buttons.
enum class ButtonKind { Jump = 0, FireLeft = 1, FireRight = 2, Reload = 3, Activate = 4, MoveLeft = 5, MoveRight = 6 };

/// What a virtual stick of a layout is.
enum class TouchStickKind { Movement = 0, Aiming = 1, HorizontalMovement = 2 };

/// Turns a stored integer into a layout.
struct InputSchemeHelper {
    /// Every layout, in value order.
    static constexpr std::array<InputScheme, 4> schemes{InputScheme::Casual, InputScheme::Improved, InputScheme::Gamepad,
                                                        InputScheme::SimplifiedGamepad};

    /// schemes[aValue] for 0 <= aValue < 4, otherwise Casual.
    [[nodiscard]] static constexpr InputScheme IntToInputScheme(int aValue) {
        return aValue >= 0 && aValue < static_cast<int>(schemes.size()) ? schemes[static_cast<size_t>(aValue)] : schemes[0];
    }
};

inline const Platform::EnumInfo& DescribeEnum(InputScheme) {
    static const auto info = Platform::EnumInfo::Make<InputScheme>("InputScheme", {{"Casual", InputScheme::Casual},
                                                                                   {"Improved", InputScheme::Improved},
                                                                                   {"Gamepad", InputScheme::Gamepad},
                                                                                   {"SimplifiedGamepad", InputScheme::SimplifiedGamepad}});
    return info;
}
inline const Platform::EnumInfo& DescribeEnum(ButtonKind) {
    static const auto info = Platform::EnumInfo::Make<ButtonKind>("ButtonKind", {{"Jump", ButtonKind::Jump},
                                                                                 {"FireLeft", ButtonKind::FireLeft},
                                                                                 {"FireRight", ButtonKind::FireRight},
                                                                                 {"Reload", ButtonKind::Reload},
                                                                                 {"Activate", ButtonKind::Activate},
                                                                                 {"MoveLeft", ButtonKind::MoveLeft},
                                                                                 {"MoveRight", ButtonKind::MoveRight}});
    return info;
}
inline const Platform::EnumInfo& DescribeEnum(TouchStickKind) {
    static const auto info =
        Platform::EnumInfo::Make<TouchStickKind>("TouchStickKind", {{"Movement", TouchStickKind::Movement},
                                                                    {"Aiming", TouchStickKind::Aiming},
                                                                    {"HorizontalMovement", TouchStickKind::HorizontalMovement}});
    return info;
}

/// The name a warning gives a value of these enumerations (its number when it has none).
template <class E>
[[nodiscard]] std::string TouchEnumName(E aValue) {
    const std::string* name = DescribeEnum(aValue).NameOf(static_cast<int64_t>(aValue));
    return name != nullptr ? *name : std::to_string(static_cast<int64_t>(aValue));
}

} // namespace Vexmire
