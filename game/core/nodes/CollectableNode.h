#pragma once
#include "framework/core/KelNode.h"
#include "game/level/DistanceAction.h"
#include "game/player/loot/Collectable.h"

namespace Vexmire {

/// Pick-ups the hero takes with the use input.
class CollectableNode : public Kelmont::KelNode<> {
public:
    Vexmire::DistanceAction* DistanceAction = nullptr;
    Vexmire::Collectable* Collectable = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&CollectableNode::DistanceAction, &CollectableNode::Collectable); }
};

} // namespace Vexmire
