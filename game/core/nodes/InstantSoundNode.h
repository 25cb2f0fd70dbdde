/*
 * Joins a sound to its pool component, so code that plays one can also reach the pooling side of
 * the same node.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/sound/InstantSound.h"

namespace Vexmire {

/// Pooled one-shot sounds.
class InstantSoundNode : public Kelmont::KelNode<> {
public:
    Vexmire::InstantSound* InstantSound = nullptr;
    Kelmont::KelPoolable* Poolable = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&InstantSoundNode::InstantSound, &InstantSoundNode::Poolable); }
};

} // namespace Vexmire
