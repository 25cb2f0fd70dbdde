/*
 * Pairs an explosive with its health, so code handling the charge can read both from one node.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Health.h"

namespace Vexmire {

/// Explosive charges.
class ExplosiveNode : public Kelmont::KelNode<> {
public:
    Vexmire::Explosive* Explosive = nullptr;
    Vexmire::Health* Health = nullptr;

    // Both fields must stay listed here.
    static constexpr auto Components() { return Kelmont::KelNodeFields(&ExplosiveNode::Explosive, &ExplosiveNode::Health); }
};

} // namespace Vexmire
