#pragma once
#include <string>

#include "game/ui/base/ScreenController.h"
#include "game/ui/hud/DialogueView.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

class DialogueBubble;

/// The screen controller of `DialogueView`.
class DialogueController : public ScreenController<DialogueView> {
public:
    DialogueController() : ScreenController("DialogueView") {}

    /// A dark bubble over aTarget with aText shown at once, handed out through aBubble; a delay
    /// below 0 keeps it until it is hidden. Showing a bubble hides the one shown before.
    DialogueController& ShowBubble(Platform::Transform* aTarget, const std::string& aText, float aDelay, DialogueBubble*& aBubble);

private:
    Platform::Ref<DialogueBubble> _bubble;
};

} // namespace Vexmire
