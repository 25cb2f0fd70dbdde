#include "game/ui/hud/DialogueController.h"

#include "framework/log/K.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

DialogueController& DialogueController::ShowBubble(Platform::Transform* aTarget, const std::string& aText, float aDelay) {
    Open(aTarget, aText, aDelay, BubbleKind::White, true);
    return *this;
}

DialogueController& DialogueController::ShowBubble(Platform::Transform* aTarget, const std::string& aText, float aDelay,
                                                   DialogueBubble*& aBubble) {
    aBubble = Open(aTarget, aText, aDelay, BubbleKind::Dark, false);
    return *this;
}

DialogueBubble* DialogueController::Open(Platform::Transform* aTarget, const std::string& aText, float aDelay, BubbleKind aKind,
                                         bool aAnimate) {
    DialogueView* view = View();
    if (view == nullptr)
        return nullptr;
    DialogueBubble* bubble = view->ShowBubble(aTarget, aText, aDelay, aKind, aAnimate);
    if (bubble != nullptr)
        Kelmont::K::Verbose(std::string(aKind == BubbleKind::White ? "White" : "Dark") + " bubble `" + aText + "` over `" +
                                (aTarget != nullptr ? aTarget->GetSceneObject().GetName() : std::string("nothing")) + "`",
                            "DialogueController");
    return bubble;
}

void DialogueController::Deinitialize() {
    if (DialogueView* view = View())
        view->Deinitialize();
}

void DialogueController::Cleanup() {
    if (DialogueView* view = View())
        view->HideActiveBubbles();
}

} // namespace Vexmire
