#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The groups creature perception tells friends and enemies by; bit flags, so a mask holds several.
/// Scene files name a single group or give a mask as a number. Never renumber them.
enum class CreatureGroup : int32_t {
    None = 0,
    Object = 1,
    Player = 2,
    Zombie = 4,
    Spider = 8,
    Mutant = 16,
    Robot = 32,
    Skeleton = 64,
    Boss = 128,
};

[[nodiscard]] constexpr CreatureGroup operator|(CreatureGroup aA, CreatureGroup aB) {
    return static_cast<CreatureGroup>(static_cast<int32_t>(aA) | static_cast<int32_t>(aB));
}
[[nodiscard]] constexpr CreatureGroup operator&(CreatureGroup aA, CreatureGroup aB) {
    return static_cast<CreatureGroup>(static_cast<int32_t>(aA) & static_cast<int32_t>(aB));
}
/// Whether the two have a bit in common.
[[nodiscard]] constexpr bool HasCommonBit(CreatureGroup aA, CreatureGroup aB) { return (aA & aB) != CreatureGroup::None; }

inline const Platform::EnumInfo& DescribeEnum(CreatureGroup) {
    static const auto info = Platform::EnumInfo::Make<CreatureGroup>("CreatureGroup", {
                                                                                          {"None", CreatureGroup::None},
                                                                                          {"Object", CreatureGroup::Object},
                                                                                          {"Player", CreatureGroup::Player},
                                                                                          {"Zombie", CreatureGroup::Zombie},
                                                                                          {"Spider", CreatureGroup::Spider},
                                                                                          {"Mutant", CreatureGroup::Mutant},
                                                                                          {"Robot", CreatureGroup::Robot},
                                                                                          {"Skeleton", CreatureGroup::Skeleton},
                                                                                          {"Boss", CreatureGroup::Boss},
                                                                                      });
    return info;
}

} // namespace Vexmire
