/*
 * Puts a dropper next to the inventory it works with, so both are reached through one node.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Dropper.h"

namespace Vexmire {

/// Droppers throwing their inventory's things.
class DropperNode : public Kelmont::KelNode<> {
public:
    // Qualified because the field has the class's own name.
    Vexmire::Dropper* Dropper = nullptr;
    Vexmire::Inventory* Inventory = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&DropperNode::Dropper, &DropperNode::Inventory); }
};

} // namespace Vexmire
