/*
 * Exposes a health alone, for code that needs none of the other components paired with it
 * elsewhere.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/combat/Health.h"

namespace Vexmire {

/// Everything with a health.
class HealthNode : public Kelmont::KelNode<> {
public:
    Vexmire::Health* Health = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&HealthNode::Health); }
};

} // namespace Vexmire
