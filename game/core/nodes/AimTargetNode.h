#pragma once
#include "framework/core/KelNode.h"
#include "game/player/aiming/AimTarget.h"
#include "game/player/combat/Health.h"

namespace Vexmire {

/// Things the hero may aim at automatically.
class AimTargetNode : public Kelmont::KelNode<> {
public:
    Vexmire::AimTarget* AimTarget = nullptr;
    Vexmire::Health* Health = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&AimTargetNode::AimTarget, &AimTargetNode::Health); }
};

} // namespace Vexmire
