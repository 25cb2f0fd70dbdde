/*
 * Swaps between two tooltip copies, so that one can fade out while the other fades in. Create must
 * succeed first; until then the slots are empty and the other calls pass over them. Each tooltip's
 * own visible flag decides which slot is free, so the pool keeps no turn counter. ButtonPosition
 * gives a place as a local position, the form that Show hands on to the tooltip.
 */
#include "game/ui/menus/kit/TooltipPool.h"

#include "framework/log/K.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/kit/SettingsSections.h"
#include "game/ui/menus/kit/TooltipView.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

bool TooltipPool::Create(const Platform::SceneObject* aTemplate, Platform::Transform* aParent, const std::string& aOwner) {
    if (aTemplate == nullptr || aParent == nullptr) {
        Kelmont::K::Warning("`" + aOwner + "` lacks its tooltip template or its parent; the help buttons show nothing", "TooltipPool");
        return false;
    }
    for (Platform::Ref<TooltipView>& slot : _tooltips) {
        Platform::SceneObject& copy = Platform::Instantiate(*aTemplate, aParent);
        TooltipView* tooltip = copy.GetComponent<TooltipView>();
        if (tooltip == nullptr) {
            Kelmont::K::Warning("The tooltip template of `" + aOwner + "` has no TooltipView", "TooltipPool");
            Platform::Destroy(&copy);
            return false;
        }
        tooltip->SetVisible(false);
        slot = tooltip;
    }
    return true;
}

bool TooltipPool::IsVisible(const std::string& aText) const {
    for (const Platform::Ref<TooltipView>& slot : _tooltips) {
        if (const TooltipView* tooltip = slot.Get(); tooltip != nullptr && tooltip->IsVisible() && tooltip->Text() == aText)
            return true;
    }
    return false;
}

void TooltipPool::Show(const std::string& aText, const Platform::Vec3& aPosition) {
    bool shown = false;
    for (const Platform::Ref<TooltipView>& slot : _tooltips) {
        TooltipView* tooltip = slot.Get();
        if (tooltip == nullptr)
            continue;
        // A tooltip still fading out counts as visible and is not reused. If slot 0 shows and slot
        // 1 is free, slot 0 hides and slot 1 takes the text; once slot 0 has faded, the next call
        // swaps them.
        if (tooltip->IsVisible()) {
            tooltip->Hide();
        } else if (!shown) {
            // Placed and filled before Show, so that it appears with the new text in the new
            // place.
            tooltip->SetPosition(aPosition);
            tooltip->SetDescription(aText);
            tooltip->Show();
            shown = true;
        }
    }
}

void TooltipPool::HideAll() {
    for (const Platform::Ref<TooltipView>& slot : _tooltips) {
        if (TooltipView* tooltip = slot.Get(); tooltip != nullptr && tooltip->IsVisible())
            tooltip->Hide();
    }
}

// Only local positions are added, so the ancestors' scale and rotation do not count. A button at
// (10, 0, 0) in a row at (5, -50, 0) directly under the settings stack gives (15, -50, 0).
Platform::Vec3 TooltipPool::ButtonPosition(const UIButtonTrigger& aButton) {
    const Platform::Transform* t = &aButton.GetTransform();
    Platform::Vec3 position = t->LocalPosition();
    for (int i = 0; i < 100; ++i) {
        t = t->Parent();
        if (t == nullptr || t->GetSceneObject().GetComponent<SettingsSections>() != nullptr)
            break;
        position += t->LocalPosition();
    }
    return position;
}

} // namespace Vexmire
