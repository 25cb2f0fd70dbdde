/*
 * Links a health to the anchor of its bar, so code drawing the bar finds the value and the anchor
 * in one node.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/HealthBarAnchor.h"

namespace Vexmire {

/// Bosses with a health bar.
class HealthBarNode : public Kelmont::KelNode<> {
public:
    Vexmire::HealthBarAnchor* HealthBarAnchor = nullptr;
    Vexmire::Health* Health = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&HealthBarNode::HealthBarAnchor, &HealthBarNode::Health); }
};

} // namespace Vexmire
