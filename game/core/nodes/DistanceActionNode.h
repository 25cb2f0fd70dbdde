/*
 * Ties an object's interactive behaviour to its distance action. CollectableNode holds a
 * DistanceAction too, but pairs it with a Collectable, so the two node types serve different
 * objects.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/level/DistanceAction.h"
#include "game/level/InteractiveBehaviour.h"

namespace Vexmire {

/// Level objects the hero uses from close by.
class DistanceActionNode : public Kelmont::KelNode<> {
public:
    Vexmire::InteractiveBehaviour* InteractiveBehaviour = nullptr;
    Vexmire::DistanceAction* DistanceAction = nullptr;

    static constexpr auto Components() {
        return Kelmont::KelNodeFields(&DistanceActionNode::InteractiveBehaviour, &DistanceActionNode::DistanceAction);
    }
};

} // namespace Vexmire
