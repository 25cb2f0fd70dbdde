/*
 * Gives the controls editors their common helpers: text lookup, switching the navigated gamepad
 * table, and the revert question. The question borrows a shared popup, so its two subscriptions
 * are taken for one answer and removed together, before the chosen callback runs.
 */
#include "game/ui/menus/controls/ControlsMenus.h"

#include <memory>

#include "framework/log/K.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/UIElement.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "game/ui/hud/PopupController.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire::ControlsMenus {

std::string Text(const TextLoader* aTexts, const std::string& aKey) { return aTexts != nullptr ? aTexts->Get(aKey) : aKey; }

namespace {
GamepadHelperView* HelperOf(const UIElement* aView) { return aView != nullptr ? aView->GetComponent<GamepadHelperView>() : nullptr; }
} // namespace

void RegisterGamepadView(const UIElement* aView) {
    // Both the gamepad controller and the view's helper are needed; if either is missing, the call
    // does nothing.
    GamepadController* gamepad = Find<GamepadController>();
    if (GamepadHelperView* helper = HelperOf(aView); gamepad != nullptr && helper != nullptr)
        gamepad->RegisterView(helper);
}

void UnregisterGamepadView(const UIElement* aView) {
    GamepadController* gamepad = Find<GamepadController>();
    if (GamepadHelperView* helper = HelperOf(aView); gamepad != nullptr && helper != nullptr)
        gamepad->UnregisterView(helper);
}

bool AskRevert(const TextLoader* aTexts, std::function<void()> aYes, std::function<void()> aNo) {
    PopupController* popup = Find<PopupController>();
    if (popup == nullptr) {
        Kelmont::K::Warning("No confirm popup to ask before reverting; nothing is reverted", "ControlsEditor");
        return false;
    }
    popup->SetDescription(Text(aTexts, "VAJ-IKJ"))
        .SetTimerFormat(Text(aTexts, "7JU-CQN"))
        .SetCaptions(Text(aTexts, "BXD-S3Y"), Text(aTexts, "XDL-7BZ"))
        .EnableTimer(false);
    // Both subscriptions go as soon as either answer comes.
    auto ids = std::make_shared<std::pair<uint64_t, uint64_t>>(0, 0);
    // Removes the other answer's handler too; if it stayed, a later question on the same popup
    // would also run this caller's callback.
    auto finish = [popup, ids] {
        popup->EventApply.Remove(ids->first);
        popup->EventCancel.Remove(ids->second);
        popup->Hide();
    };
    ids->first = popup->EventApply.Add([finish, aYes = std::move(aYes)] {
        finish();
        // An empty callback is allowed: the popup is then just closed.
        if (aYes)
            aYes();
    });
    ids->second = popup->EventCancel.Add([finish, aNo = std::move(aNo)] {
        finish();
        if (aNo)
            aNo();
    });
    // Comes last, so both answers are already handled when the popup appears.
    popup->Show();
    return true;
}

} // namespace Vexmire::ControlsMenus
