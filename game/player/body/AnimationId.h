/*
 * Gives each hero animation a fixed number and pairs that number with its name in a table that
 * DescribeEnum hands out. An enumerator and its table entry have to be added together, since the
 * compiler does not notice a missing entry.
 */
#pragma once
#include <cstdint>

#include "platform/core/EnumInfo.h"

namespace Vexmire {

/// The hero's animations, resolved to a rig animation name by the equipped thing or the defaults. Stored as int.
enum class AnimationId : int32_t {
    // The numbers are written out because they are what gets stored: renumbering or reusing one
    // would make a stored value mean another animation. New entries can go on from 14 without
    // moving the present ones.
    IdleMain = 0,
    IdleAltA = 1,
    IdleAltB = 2,
    WalkForward = 3,
    WalkBackward = 4,
    RunForward = 5,
    RunBackward = 6,
    JumpPush = 7,
    Jump = 8,
    Fall = 9,
    Landing = 10,
    PrimaryAttack = 11,
    AlternativeAttack = 12,
    Reload = 13,
};

// The parameter has no name because only its type matters: it selects this overload, and any
// AnimationId value gives the same table.
inline const Platform::EnumInfo& DescribeEnum(AnimationId) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost no rebuild.
    static const auto info = Platform::EnumInfo::Make<AnimationId>("AnimationId", {
                                                                                      {"IdleMain", AnimationId::IdleMain},
                                                                                      {"IdleAltA", AnimationId::IdleAltA},
                                                                                      {"IdleAltB", AnimationId::IdleAltB},
                                                                                      {"WalkForward", AnimationId::WalkForward},
                                                                                      {"WalkBackward", AnimationId::WalkBackward},
                                                                                      {"RunForward", AnimationId::RunForward},
                                                                                      {"RunBackward", AnimationId::RunBackward},
                                                                                      {"JumpPush", AnimationId::JumpPush},
                                                                                      {"Jump", AnimationId::Jump},
                                                                                      {"Fall", AnimationId::Fall},
                                                                                      {"Landing", AnimationId::Landing},
                                                                                      {"PrimaryAttack", AnimationId::PrimaryAttack},
                                                                                      {"AlternativeAttack", AnimationId::AlternativeAttack},
                                                                                      {"Reload", AnimationId::Reload},
                                                                                  });
    return info;
}

} // namespace Vexmire
