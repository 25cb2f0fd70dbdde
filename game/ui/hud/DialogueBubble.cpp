/*
 * Holds a text and its target while the bubble's object is switched on, and reports when a shown
 * bubble is hidden.
 */
#include "game/ui/hud/DialogueBubble.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

DialogueBubble& DialogueBubble::Show(Platform::Transform* aTarget, const std::string& aText) {
    _text = aText;
    _target = aTarget;
    _isShown = true;
    GetSceneObject().SetActive(true);
    return *this;
}

void DialogueBubble::Hide() {
    if (!_isShown)
        return;
    _isShown = false;
    _target.Reset();
    GetSceneObject().SetActive(false);
    // Raised last, so handlers find the bubble already hidden.
    EventComplete.Invoke(*this);
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::DialogueBubble)
