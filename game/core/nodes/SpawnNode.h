/*
 * Exposes a spawn point through its single component, null until the node is filled.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/creatures/SpawnPoint.h"

namespace Vexmire {

/// Spawn points.
class SpawnNode : public Kelmont::KelNode<> {
public:
    Vexmire::SpawnPoint* SpawnPoint = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&SpawnNode::SpawnPoint); }
};

} // namespace Vexmire
