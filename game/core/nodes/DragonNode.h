/*
 * Joins the dragon's senses to its state machine; health is not among the components this node
 * carries.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "framework/fsmagent/KelFsmAgent.h"
#include "game/creatures/DragonSense.h"

namespace Vexmire {

/// The dragon boss.
class DragonNode : public Kelmont::KelNode<> {
public:
    Vexmire::DragonSense* DragonSense = nullptr;
    Kelmont::Fsm::KelFsmAgent* State = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&DragonNode::DragonSense, &DragonNode::State); }
};

} // namespace Vexmire
