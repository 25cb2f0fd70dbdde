/*
 * Exposes a revive orb through its single component, with no collectable or magnet part attached.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/loot/ReviveOrb.h"

namespace Vexmire {

/// Revive orbs.
class ReviveOrbNode : public Kelmont::KelNode<> {
public:
    Vexmire::ReviveOrb* ReviveOrb = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&ReviveOrbNode::ReviveOrb); }
};

} // namespace Vexmire
