/*
 * Gives a bullet its own node type, with the single component pointer null until it is filled.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/combat/Bullet.h"

namespace Vexmire {

/// Bullets in flight.
class BulletNode : public Kelmont::KelNode<> {
public:
    Vexmire::Bullet* Bullet = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&BulletNode::Bullet); }
};

} // namespace Vexmire
