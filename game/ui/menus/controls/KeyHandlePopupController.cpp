/*
 * Fills the capture popup's labels, timer and fill, and ties its gamepad registration to being
 * shown. The text setters and UpdateTime write straight into the current view's widgets, so
 * anything set while there is no view is dropped, not kept for later. Show and Hide share
 * _hasHandlers, which keeps a repeated call from registering or unregistering the view twice.
 */
#include "game/ui/menus/controls/KeyHandlePopupController.h"

#include <cmath>

#include "game/core/boot/Game.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/menus/controls/ControlsMenus.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

namespace {
void SetLabel(const Platform::Ref<Platform::Label>& aLabel, const std::string& aText) {
    if (Platform::Label* label = aLabel.Get())
        label->SetText(aText);
}
} // namespace

KeyHandlePopupController& KeyHandlePopupController::SetAction(const std::string& aActionName) {
    if (KeyHandlePopupView* view = _view.Get())
        SetLabel(view->lblAction, aActionName);
    return *this;
}

KeyHandlePopupController& KeyHandlePopupController::SetCaption(const std::string& aCaption) {
    if (KeyHandlePopupView* view = _view.Get())
        SetLabel(view->lblDescription, aCaption);
    return *this;
}

KeyHandlePopupController& KeyHandlePopupController::SetAutoClose(const std::string& aAutoClose) {
    if (KeyHandlePopupView* view = _view.Get())
        SetLabel(view->lblAutoClose, aAutoClose);
    return *this;
}

// For example 2.5 gives "2", 3.5 gives "4" and 0.4 gives "0", so the number already reads 0 during
// the last half second.
std::string KeyHandlePopupController::TimerText(float aRemaining) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double seconds = std::nearbyint(static_cast<double>(aRemaining));
    return std::to_string(static_cast<long long>(seconds == 0.0 ? 0.0 : seconds));
}

// With 1.5 of 6 seconds left the fill is 0.25 and the timer reads "2". A missing fill or label is
// skipped without affecting the other.
void KeyHandlePopupController::UpdateTime(float aRemaining, float aTotal) {
    KeyHandlePopupView* view = _view.Get();
    if (view == nullptr)
        return;
    // A total of 0 would make the fill undefined: it stays full.
    if (Platform::SpriteWidget* fill = view->sprFill.Get())
        fill->SetFillAmount(aTotal > 0.0f ? aRemaining / aTotal : 1.0f);
    SetLabel(view->lblTimer, TimerText(aRemaining));
}

void KeyHandlePopupController::Show() {
    if (!_hasHandlers) {
        _hasHandlers = true;
        ControlsMenus::RegisterGamepadView(_view.Get());
    }
    ScreenController::Show();
}

void KeyHandlePopupController::Hide() {
    if (_hasHandlers) {
        _hasHandlers = false;
        ControlsMenus::UnregisterGamepadView(_view.Get());
    }
    ScreenController::Hide();
}

// Clearing the flag lets a later Show register the view that exists by then.
void KeyHandlePopupController::RemovedFromEngine() {
    _hasHandlers = false;
    DestroyView();
}

void KeyHandlePopupController::Describe(Platform::TypeBuilder<KeyHandlePopupController>& aType) {
    aType.Field("game", &KeyHandlePopupController::game).Inject();
    aType.Field("textLoader", &KeyHandlePopupController::textLoader).Inject();
}

PLATFORM_REGISTER_TYPE(KeyHandlePopupController)

} // namespace Vexmire
