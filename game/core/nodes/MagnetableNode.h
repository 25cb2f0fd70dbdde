/*
 * Pairs the magnetable part of a pick-up with its collectable part, the counterpart of
 * MagnetNode's magnet and inventory on the pulling side.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/loot/Collectable.h"
#include "game/player/loot/Magnetable.h"

namespace Vexmire {

/// Pick-ups a magnet may pull.
class MagnetableNode : public Kelmont::KelNode<> {
public:
    Vexmire::Magnetable* Magnetable = nullptr;
    Vexmire::Collectable* Collectable = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&MagnetableNode::Magnetable, &MagnetableNode::Collectable); }
};

} // namespace Vexmire
