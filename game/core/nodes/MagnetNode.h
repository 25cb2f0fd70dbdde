/*
 * Puts a magnet beside an inventory; PlayerNode lists the same two components among its own, so
 * the hero carries both.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Magnet.h"

namespace Vexmire {

/// Magnets that collect into an inventory.
class MagnetNode : public Kelmont::KelNode<> {
public:
    Vexmire::Magnet* Magnet = nullptr;
    Vexmire::Inventory* Inventory = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&MagnetNode::Magnet, &MagnetNode::Inventory); }
};

} // namespace Vexmire
