/*
 * Joins a creature's vision to its animation for code that needs both; MusicSystem counts
 * creatures through a single-component node on CreatureVision instead.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureVision.h"

namespace Vexmire {

/// Creatures that see.
class CreatureVisionNode : public Kelmont::KelNode<> {
public:
    Vexmire::CreatureVision* Vision = nullptr;
    Vexmire::CreatureAnimation* Animation = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&CreatureVisionNode::Vision, &CreatureVisionNode::Animation); }
};

} // namespace Vexmire
