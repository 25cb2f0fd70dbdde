/*
 * Pairs a health with the bullet impulse beside it, so code handling a kill can reach both through
 * one node.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/combat/BulletImpulse.h"
#include "game/player/combat/Health.h"

namespace Vexmire {

/// Bodies a killing shot pushes.
class BulletImpulseNode : public Kelmont::KelNode<> {
public:
    Vexmire::Health* Health = nullptr;
    Vexmire::BulletImpulse* BulletImpulse = nullptr;

    // A field left out of this list would be unknown to its readers.
    static constexpr auto Components() { return Kelmont::KelNodeFields(&BulletImpulseNode::Health, &BulletImpulseNode::BulletImpulse); }
};

} // namespace Vexmire
