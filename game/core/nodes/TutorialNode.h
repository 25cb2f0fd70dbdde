/*
 * Exposes a tutorial view, a piece of the HUD, as a node like those of level objects.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/ui/hud/TutorialView.h"

namespace Vexmire {

/// Tutorial hints.
class TutorialNode : public Kelmont::KelNode<> {
public:
    Vexmire::TutorialView* TutorialView = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&TutorialNode::TutorialView); }
};

} // namespace Vexmire
