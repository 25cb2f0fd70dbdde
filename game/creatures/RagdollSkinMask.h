#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// A creature's look as bit flags: one colour variety (Green, Blue, Yellow) and the equipment it
/// still carries (Helmet, Bomb, Shield, Sword). Scene files name a single flag or give a mask as a
/// number. Never renumber them: ragdolls and skin tables store them.
enum class RagdollSkinMask : int32_t {
    None = 0,
    Green = 1,
    Blue = 2,
    Yellow = 4,
    Helmet = 8,
    Bomb = 16,
    Shield = 32,
    Sword = 64,
};

[[nodiscard]] constexpr RagdollSkinMask operator|(RagdollSkinMask aA, RagdollSkinMask aB) {
    return static_cast<RagdollSkinMask>(static_cast<int32_t>(aA) | static_cast<int32_t>(aB));
}
[[nodiscard]] constexpr RagdollSkinMask operator&(RagdollSkinMask aA, RagdollSkinMask aB) {
    return static_cast<RagdollSkinMask>(static_cast<int32_t>(aA) & static_cast<int32_t>(aB));
}
[[nodiscard]] constexpr bool HasBits(RagdollSkinMask aMask, RagdollSkinMask aBits) { return (aMask & aBits) == aBits; }

inline const Platform::EnumInfo& DescribeEnum(RagdollSkinMask) {
    static const auto info = Platform::EnumInfo::Make<RagdollSkinMask>("RagdollSkinMask", {
                                                                                              {"None", RagdollSkinMask::None},
                                                                                              {"Green", RagdollSkinMask::Green},
                                                                                              {"Blue", RagdollSkinMask::Blue},
                                                                                              {"Yellow", RagdollSkinMask::Yellow},
                                                                                              {"Helmet", RagdollSkinMask::Helmet},
                                                                                              {"Bomb", RagdollSkinMask::Bomb},
                                                                                              {"Shield", RagdollSkinMask::Shield},
                                                                                              {"Sword", RagdollSkinMask::Sword},
                                                                                          });
    return info;
}

} // namespace Vexmire
