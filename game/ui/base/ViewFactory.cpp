/*
 * Finds the parent for new screen views and finishes each view: initialised first, anchored when
 * there is a root, and only then switched on or off.
 */
#include "game/ui/base/ViewFactory.h"

#include "framework/log/K.h"
#include "game/core/boot/Game.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIRoot.h"

namespace Vexmire {

Platform::Transform* ViewFactory::UIRootTransform() {
    Platform::UIRoot* root = nullptr;
    if (Game* game = Game::Current())
        root = game->uiRoot.Get();
    if (root == nullptr)
        root = Platform::UIRoot::First();
    if (root == nullptr) {
        Kelmont::K::Warning("No UI root: views are made at the top of the scene", "ViewFactory");
        return nullptr;
    }
    return &root->GetTransform();
}

void ViewFactory::Place(UIElement& aView, Platform::Transform* aRoot, bool aActive) {
    aView.Initialize();
    // Without a root the view keeps its own anchors, but is still initialised and switched.
    if (aRoot != nullptr)
        aView.SetAnchor(&aRoot->GetSceneObject(), -10, 10, 10, -10);
    aView.SetActive(aActive);
}

} // namespace Vexmire
