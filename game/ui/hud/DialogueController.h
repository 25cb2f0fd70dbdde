#pragma once
#include <string>

#include "framework/core/SystemPhases.h"
#include "game/ui/hud/HudLayerController.h"
#include "game/ui/hud/DialogueView.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// The screen controller of `DialogueView`, the speech bubbles over characters and level objects.
/// When the engine deinitialises, the bubbles leave their targets (they stay where they are); at
/// its clean-up they fade out.
class DialogueController : public HudLayerController<DialogueView>, public Kelmont::ICleanupSystem, public Kelmont::IDeinitializeSystem {
public:
    DialogueController() : HudLayerController("DialogueView") {}

    /// A white bubble over aTarget with aText typed out, staying aDelay seconds once typed.
    DialogueController& ShowBubble(Platform::Transform* aTarget, const std::string& aText, float aDelay);
    /// A dark bubble over aTarget with aText shown at once, handed out through aBubble (none when
    /// it cannot be made) for its owner to hide; a negative aDelay keeps it until then.
    DialogueController& ShowBubble(Platform::Transform* aTarget, const std::string& aText, float aDelay, DialogueBubble*& aBubble);

    void Deinitialize() override;
    void Cleanup() override;

private:
    DialogueBubble* Open(Platform::Transform* aTarget, const std::string& aText, float aDelay, BubbleKind aKind, bool aAnimate);
};

} // namespace Vexmire
