/*
 * Names the vibration slots and gives the reflection code a table of names for them. The numbers
 * and the name table are separate lists, so a new slot needs an entry in both.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The vibration slots an object plays by id; a `HapticPreset` maps each to a pattern record.
enum class HapticId : int32_t {
    // Default of HapticItem::hapticId. GetHaptic gives it no special treatment, so a row left at
    // the default answers to None.
    None = 0,
    Fire = 1,
    Action = 2,
    Pickup = 3,
    Explosion = 4,
    Damage = 5,
    Kill = 6,
    Revive = 7,
};

inline const Platform::EnumInfo& DescribeEnum(HapticId) {
    // Built on the first call and shared by later ones; the unnamed parameter only selects the
    // overload.
    static const auto info = Platform::EnumInfo::Make<HapticId>("HapticId", {{"None", HapticId::None},
                                                                             {"Fire", HapticId::Fire},
                                                                             {"Action", HapticId::Action},
                                                                             {"Pickup", HapticId::Pickup},
                                                                             {"Explosion", HapticId::Explosion},
                                                                             {"Damage", HapticId::Damage},
                                                                             {"Kill", HapticId::Kill},
                                                                             {"Revive", HapticId::Revive}});
    return info;
}

} // namespace Vexmire
