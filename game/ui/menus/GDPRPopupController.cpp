#include "game/ui/menus/GDPRPopupController.h"

#include "framework/ads/AdWrapper.h"
#include "framework/ads/StatusGDPR.h"
#include "framework/log/K.h"
#include "game/ui/base/UIButtonTrigger.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::Ads::AdWrapper;
using Kelmont::Ads::ConsentState;
using Kelmont::Ads::StatusGDPR;

namespace {
constexpr const char* kConsentSender = "ConsentState";
}

bool GDPRPopupController::IsNeedToShow() {
    _isDone = false;
    const int state = StatusGDPR::GetConsentState(StatusGDPR::Ads);
    if (state == static_cast<int>(ConsentState::Yes)) {
        AdWrapper::SetUserConsent(true);
        K::Log("Allow.", kConsentSender);
    } else if (state == static_cast<int>(ConsentState::No)) {
        AdWrapper::SetUserConsent(false);
        K::Log("Denie.", kConsentSender);
    } else if (state == static_cast<int>(ConsentState::Unknown)) {
        if (StatusGDPR::IsRequeredForCurrentLanguage())
            return true;
        AdWrapper::SetUserConsent(true);
        K::Log("Unknown, not need to show User Consent.", kConsentSender);
    }
    _isDone = true;
    return false;
}

GDPRPopupController& GDPRPopupController::LoadView() {
    LoadOwnView();
    return *this;
}

void GDPRPopupController::Show() {
    _isDone = false;
    if (!_view) {
        // Without its view the player cannot answer; the step must not hold the boot for ever.
        K::Warning("The consent popup has no view; consent stays unknown", "GDPRPopupController");
        _isDone = true;
        return;
    }
    _view->SetActive(true);
    AddHandlers();
}

void GDPRPopupController::Hide() {
    RemoveHandlers();
    ScreenController::Hide();
}

void GDPRPopupController::Choose(bool aAllow) {
    StatusGDPR::SetConsentState(StatusGDPR::Ads, static_cast<int>(aAllow ? ConsentState::Yes : ConsentState::No));
    AdWrapper::SetUserConsent(aAllow);
    Hide();
    _isDone = true;
}

void GDPRPopupController::RemovedFromEngine() {
    RemoveHandlers();
    DestroyView();
}

void GDPRPopupController::AddHandlers() {
    GDPRPopupView* view = _view.Get();
    if (view == nullptr)
        return;
    if (UIButtonTrigger* accept = view->acceptButton.Get(); accept != nullptr && _acceptHandler == 0) {
        _acceptHandler = accept->EventClick.Add([this](UIButtonTrigger*) { Choose(true); });
    }
    if (UIButtonTrigger* deny = view->denyButton.Get(); deny != nullptr && _denyHandler == 0) {
        _denyHandler = deny->EventClick.Add([this](UIButtonTrigger*) { Choose(false); });
    }
}

void GDPRPopupController::RemoveHandlers() {
    GDPRPopupView* view = _view.Get();
    if (view != nullptr) {
        if (UIButtonTrigger* accept = view->acceptButton.Get())
            accept->EventClick.Remove(_acceptHandler);
        if (UIButtonTrigger* deny = view->denyButton.Get())
            deny->EventClick.Remove(_denyHandler);
    }
    _acceptHandler = 0;
    _denyHandler = 0;
}

} // namespace Vexmire
