/*
 * Settles whether advertisements may be personalised, asking the player only when no stored answer
 * decides it. IsNeedToShow comes first: it either passes an answer on and finishes, or returns
 * true, and then LoadView must run before Show, which needs the view. Show fills the popup and
 * subscribes its handlers, and AcceptHandler stores the answer, passes it to the ad wrapper and
 * hides the popup. _isDone ties these steps together: it is false while an answer is awaited and
 * true once none is needed or the popup is hidden.
 */
#include "game/ui/menus/GDPRPopupController.h"

#include "framework/ads/AdWrapper.h"
#include "framework/ads/StatusGDPR.h"
#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/boot/Game.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::Ads::AdWrapper;
using Kelmont::Ads::ConsentState;
using Kelmont::Ads::StatusGDPR;
using Kind = GDPRPopupView::ElementKind;

namespace {
constexpr const char* kConsentSender = "ConsentState";
constexpr const char* kTitleKey = "92W-8Z3";
constexpr const char* kDescriptionKey = "FD2-A77";
constexpr const char* kSwitchKey = "RFY-CXR";
constexpr const char* kAcceptKey = "EKT-A92";
constexpr const char* kTooltipKey = "0ZE-979";

// Only records the answer; the ad wrapper learns of it through PassAnswer.
void StoreAnswer(bool aAllow) {
    StatusGDPR::SetConsentState(StatusGDPR::Ads, static_cast<int>(aAllow ? ConsentState::Yes : ConsentState::No));
}

void PassAnswer(bool aAllow) {
    AdWrapper::SetUserConsent(aAllow);
    K::Log(aAllow ? "Allow." : "Denie.", kConsentSender);
}

// Looked up on each call and not kept, so callers must expect null, for instance when there is no
// Menu.
GamepadController* Gamepad() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<GamepadController>() : nullptr;
}

} // namespace

bool GDPRPopupController::IsNeedToShow() {
    // Stays false on the one path that returns true, since the answer is then still to come.
    _isDone = false;
    const int state = StatusGDPR::GetConsentState(StatusGDPR::Ads);
    if (state == static_cast<int>(ConsentState::Yes)) {
        PassAnswer(true);
    } else if (state == static_cast<int>(ConsentState::No)) {
        PassAnswer(false);
    } else if (state == static_cast<int>(ConsentState::Unknown)) {
        if (StatusGDPR::IsRequeredForCurrentLanguage())
            return true;
        // The wrapper gets consent, but nothing is stored: the state stays Unknown, so the next
        // call checks the language again.
        AdWrapper::SetUserConsent(true);
        K::Log("Unknown, not need to show User Consent.", kConsentSender);
    }
    // A state outside the three known values also ends here, with nothing passed to the wrapper.
    _isDone = true;
    return false;
}

GDPRPopupController& GDPRPopupController::LoadView() {
    _isLoaded = LoadOwnView();
    return *this;
}

// Without a text loader the key itself becomes the caption.
std::string GDPRPopupController::Text(const char* aKey) const { return textLoader != nullptr ? textLoader->Get(aKey) : aKey; }

void GDPRPopupController::Show() {
    _isDone = false;
    GDPRPopupView* view = _view.Get();
    if (view == nullptr) {
        // Without its view the player cannot answer; the step must not hold the boot for ever.
        K::Warning("The consent popup has no view; consent stays unknown", "GDPRPopupController");
        _isDone = true;
        return;
    }
    const int state = StatusGDPR::GetConsentState(StatusGDPR::Ads);
    // The switch starts on for Unknown and Yes, and off only for a stored No.
    const bool on = state == static_cast<int>(ConsentState::Unknown) || state == static_cast<int>(ConsentState::Yes);
    view->GetLabel(Kind::Title).SetCaption(Text(kTitleKey));
    view->GetLabel(Kind::Description).SetCaption(Text(kDescriptionKey));
    view->GetToggle(Kind::PersonalizedAd).SetCaption(Text(kSwitchKey)).SetValue(on, false);
    view->GetButton(Kind::Accept).SetCaption(Text(kAcceptKey));
    // Subscribed after the switch has its start value, so on a fresh show that value cannot come
    // back as a change by the player.
    AddHandlers();
    view->Show();
    _isDone = false;
    _isVisible = true;
}

void GDPRPopupController::Hide() {
    _isVisible = false;
    // The handlers go before the view starts to hide, so a late press no longer reaches this
    // controller.
    RemoveHandlers();
    if (GDPRPopupView* view = _view.Get())
        view->Hide();
    // Set on every way of hiding, also without an accept; the stored state then stays as it was.
    _isDone = true;
}

void GDPRPopupController::PersonalizedAdHandler(ToggleView* aToggle) {
    if (aToggle == nullptr)
        return;
    // The event asks for a change and the handler makes it: a switch that is on becomes off, and
    // No is stored at once. The wrapper hears nothing until the accept button is pressed.
    aToggle->SetValue(!aToggle->Value());
    StoreAnswer(aToggle->Value());
}

void GDPRPopupController::AcceptHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    const GDPRPopupView* view = _view.Get();
    const ToggleView* toggle = view != nullptr ? view->GetToggle(Kind::PersonalizedAd).toggle.Get() : nullptr;
    // A view without its switch cannot have been turned off: the answer is the switch's start, on.
    const bool allow = toggle == nullptr || toggle->Value();
    // Hide comes last because it sets _isDone; by then the answer is both stored and passed on.
    StoreAnswer(allow);
    PassAnswer(allow);
    Hide();
}

void GDPRPopupController::PersonalizedAdToolTipHandler(UIButtonTrigger* aButton) {
    GDPRPopupView* view = _view.Get();
    if (view == nullptr || aButton == nullptr)
        return;
    const std::string text = Text(kTooltipKey);
    // Pressing help again while this same text is showing leaves the tooltip as it is.
    if (view->IsTooltipVisible(text))
        return;
    view->ShowTooltip(text, view->GetButtonPosition(*aButton));
}

void GDPRPopupController::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject<GDPRPopupController>(this);
}

void GDPRPopupController::RemovedFromEngine() {
    // The handlers are found through the view's controls, so they must be removed before the view
    // is destroyed.
    RemoveHandlers();
    if (GDPRPopupView* view = _view.Get())
        view->Deinitialize();
    DestroyView();
    _isLoaded = false;
}

void GDPRPopupController::AddHandlers() {
    GDPRPopupView* view = _view.Get();
    // The flag keeps a second Show without a Hide from subscribing twice, which would overwrite
    // the ids and leave the first handlers with no id to remove them by.
    if (_hasHandlers || view == nullptr)
        return;
    _hasHandlers = true;
    if (GamepadController* gamepad = Gamepad(); gamepad != nullptr && view->GamepadHelper() != nullptr)
        gamepad->RegisterView(view->GamepadHelper());
    // Each control is optional: a missing one is skipped and the others still work.
    if (ToggleView* toggle = view->GetToggle(Kind::PersonalizedAd).toggle.Get())
        _toggleHandler = toggle->EventChange.Add([this](ToggleView* aToggle) { PersonalizedAdHandler(aToggle); });
    if (UIButtonTrigger* accept = view->GetButton(Kind::Accept).button.Get())
        _acceptHandler = accept->EventClick.Add([this](UIButtonTrigger* aButton) { AcceptHandler(aButton); });
    if (UIButtonTrigger* help = view->GetTooltip(Kind::PersonalizedAdToolTip).button.Get())
        _tooltipHandler = help->EventClick.Add([this](UIButtonTrigger* aButton) { PersonalizedAdToolTipHandler(aButton); });
}

void GDPRPopupController::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    // Cleared even if the view is already gone, so that a later Show can subscribe to a new view.
    _hasHandlers = false;
    GDPRPopupView* view = _view.Get();
    if (view == nullptr)
        return;
    if (GamepadController* gamepad = Gamepad())
        gamepad->UnregisterView(view->GamepadHelper());
    if (ToggleView* toggle = view->GetToggle(Kind::PersonalizedAd).toggle.Get())
        toggle->EventChange.Remove(_toggleHandler);
    if (UIButtonTrigger* accept = view->GetButton(Kind::Accept).button.Get())
        accept->EventClick.Remove(_acceptHandler);
    if (UIButtonTrigger* help = view->GetTooltip(Kind::PersonalizedAdToolTip).button.Get())
        help->EventClick.Remove(_tooltipHandler);
    _toggleHandler = _acceptHandler = _tooltipHandler = 0;
}

void GDPRPopupController::Describe(Platform::TypeBuilder<GDPRPopupController>& aType) {
    // These are the fields that Inject fills in AddedToEngine; without an injector they stay null,
    // which Text allows for.
    aType.Field("game", &GDPRPopupController::game).Inject();
    aType.Field("textLoader", &GDPRPopupController::textLoader).Inject();
}

} // namespace Vexmire
