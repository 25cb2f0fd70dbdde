/*
 * Exposes the way map as a node, so creature code can reach it through a node list.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/creatures/WayMap.h"

namespace Vexmire {

/// The level's way map.
class WayMapNode : public Kelmont::KelNode<> {
public:
    Vexmire::WayMap* WayMap = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&WayMapNode::WayMap); }
};

} // namespace Vexmire
