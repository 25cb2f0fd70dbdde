/*
 * Keeps at most one text bubble over an object. Show drops the held bubble, asks the dialogue
 * controller for a new one and listens for its completion; that event and Hide both go through
 * Forget, which clears the bubble and the handler id together.
 */
#include "game/level/ShopTip.h"

#include "game/level/LevelServices.h"
#include "game/ui/hud/DialogueBubble.h"
#include "game/ui/hud/DialogueController.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

bool ShopTip::Show(Platform::SceneComponent& aOwner, const std::string& aText) {
    DialogueController* dialogue = LevelServices::Screen<DialogueController>();
    if (dialogue == nullptr)
        return false;
    Hide();
    DialogueBubble* bubble = nullptr;
    dialogue->ShowBubble(&aOwner.GetSceneObject().GetTransform(), aText, -1.0f, bubble);
    if (bubble == nullptr)
        return false;
    _bubble = bubble;
    Platform::Ref<Platform::SceneComponent> owner = &aOwner;
    _handler = bubble->EventComplete.Add([this, owner](DialogueBubble*) {
        if (owner.Get() != nullptr)
            Forget();
    });
    return true;
}

void ShopTip::Hide() {
    // Taken before Forget clears it. The handler is removed first, so a completion raised by
    // hiding would not reach this tip.
    DialogueBubble* bubble = _bubble.Get();
    Forget();
    if (bubble != nullptr)
        bubble->Hide();
}

void ShopTip::Forget() {
    if (DialogueBubble* bubble = _bubble.Get(); bubble != nullptr && _handler != 0)
        bubble->EventComplete.Remove(_handler);
    _bubble.Reset();
    _handler = 0;
}

} // namespace Vexmire
