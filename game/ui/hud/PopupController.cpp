/*
 * Passes an accept-or-cancel question between its callers and the popup view. Texts and the timer
 * switch go straight down to the view, while the view's cancel and apply events come up through
 * handlers that raise the controller's own events. Those handlers, and the view's entry with the
 * gamepad controller, last from Show to Hide, with `_hasHandlers` keeping the two sides paired.
 */
#include "game/ui/hud/PopupController.h"

#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "game/core/boot/Game.h"
#include "game/core/text/TextLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/hud/GamepadController.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

namespace {
// Looked up afresh at each call; null when there is no menu.
GamepadController* Gamepad() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<GamepadController>() : nullptr;
}
} // namespace

void PopupController::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject<PopupController>(this);
    LoadOwnView();
}

void PopupController::RemovedFromEngine() {
    // Must come before DestroyView, because unsubscribing and unregistering both need the live
    // view.
    RemoveHandlers();
    DestroyView();
}

// Nothing is stored here, so a text set while there is no view is lost. The same holds for the
// other setters.
PopupController& PopupController::SetDescription(const std::string& aValue) {
    if (PopupView* view = _view.Get())
        view->SetDescription(aValue);
    return *this;
}

PopupController& PopupController::SetTimerFormat(const std::string& aValue) {
    if (PopupView* view = _view.Get())
        view->SetTimerFormat(aValue);
    return *this;
}

PopupController& PopupController::SetCaptions(const std::string& aAccept, const std::string& aCancel) {
    if (PopupView* view = _view.Get())
        view->SetCaptions(aAccept, aCancel);
    return *this;
}

PopupController& PopupController::EnableTimer(bool aValue) {
    if (PopupView* view = _view.Get())
        view->EnableTimer(aValue);
    return *this;
}

void PopupController::AddHandlers() {
    PopupView* view = _view.Get();
    // A second Show without a Hide stops here, so one click isn't relayed twice. Without a view
    // the flag stays false and a later Show can try again.
    if (_hasHandlers || view == nullptr)
        return;
    _hasHandlers = true;
    if (GamepadController* gamepad = Gamepad(); gamepad != nullptr && view->GamepadHelper() != nullptr)
        gamepad->RegisterView(view->GamepadHelper());
    _cancelHandler = view->EventCancel.Add([this] { EventCancel.Invoke(); });
    _applyHandler = view->EventApply.Add([this] { EventApply.Invoke(); });
}

void PopupController::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    // Cleared before the view is tested, so that a view already gone doesn't block the next
    // AddHandlers.
    _hasHandlers = false;
    PopupView* view = _view.Get();
    if (view == nullptr)
        return;
    if (GamepadController* gamepad = Gamepad())
        gamepad->UnregisterView(view->GamepadHelper());
    view->EventCancel.Remove(_cancelHandler);
    view->EventApply.Remove(_applyHandler);
    _cancelHandler = _applyHandler = 0;
}

void PopupController::Show() {
    AddHandlers();
    if (PopupView* view = _view.Get())
        view->Show();
}

void PopupController::Hide() {
    // Cut off first: clicks or a timeout during the view's hide no longer reach the controller's
    // listeners.
    RemoveHandlers();
    if (PopupView* view = _view.Get())
        view->Hide();
}

void PopupController::Describe(Platform::TypeBuilder<PopupController>& aType) {
    aType.Field("game", &PopupController::game).Inject();
    aType.Field("textLoader", &PopupController::textLoader).Inject();
}

} // namespace Vexmire
