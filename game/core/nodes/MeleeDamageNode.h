/*
 * Pairs the receiver of melee attacks with a health; the sending side, MeleeAttackBroadcaster, is
 * a component of PlayerNode.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/MeleeAttackReceiver.h"

namespace Vexmire {

/// Healths that take melee hits.
class MeleeDamageNode : public Kelmont::KelNode<> {
public:
    // Named apart from its type, unlike Health.
    Vexmire::MeleeAttackReceiver* Receiver = nullptr;
    Vexmire::Health* Health = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&MeleeDamageNode::Receiver, &MeleeDamageNode::Health); }
};

} // namespace Vexmire
