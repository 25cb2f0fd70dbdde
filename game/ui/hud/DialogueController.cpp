/*
 * Keeps a single bubble of its own, made on first need, and restarts it with each new text.
 */
#include "game/ui/hud/DialogueController.h"

#include "framework/log/K.h"
#include "game/ui/hud/DialogueBubble.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

DialogueController& DialogueController::ShowBubble(Platform::Transform* aTarget, const std::string& aText, float aDelay,
                                                   DialogueBubble*& aBubble) {
    (void)aDelay;
    DialogueBubble* bubble = _bubble.Get();
    // Later calls reuse the same object, so a pointer handed out earlier then shows the newest
    // text as well.
    if (bubble == nullptr) {
        bubble = &Platform::SceneObject::Create("Dialogue Bubble").AddComponent<DialogueBubble>();
        _bubble = bubble;
    }
    bubble->Hide();
    bubble->Show(aTarget, aText);
    Kelmont::K::Verbose("Bubble `" + aText + "`", "DialogueController");
    aBubble = bubble;
    return *this;
}

} // namespace Vexmire
