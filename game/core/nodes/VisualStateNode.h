/*
 * Ties a health to its visual state and to the sprite renderer, so code can go from the amount of
 * damage to the picture shown within one node.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/VisualState.h"
#include "platform/render/SpriteRenderer.h"

namespace Vexmire {

/// Damage sprites.
class VisualStateNode : public Kelmont::KelNode<> {
public:
    Vexmire::Health* Health = nullptr;
    Vexmire::VisualState* VisualState = nullptr;
    Platform::SpriteRenderer* SpriteRenderer = nullptr;

    static constexpr auto Components() {
        return Kelmont::KelNodeFields(&VisualStateNode::Health, &VisualStateNode::VisualState, &VisualStateNode::SpriteRenderer);
    }
};

} // namespace Vexmire
