/*
 * Shows a popup while an advertisement is open and hides it when the advertisement closes.
 * AddedToEngine loads the view and subscribes to the opened and closed events of the interstitial
 * and the rewarded ad; both opened handlers meet in Open, which prepares the view and shows it.
 * The subscription ids and the two ad pointers are kept together, because RemovedFromEngine needs
 * both to unsubscribe.
 */
#include "game/ui/menus/AdPopupController.h"

#include "framework/ads/AdWrapper.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/boot/Game.h"
#include "game/core/text/TextLoader.h"

namespace Vexmire {

using Kelmont::Ads::AdWrapper;

AdPopupController& AdPopupController::SetDescription(const std::string& aText) {
    // With no view the setters do nothing but still return the controller, so a chain of calls
    // holds.
    if (AdPopupView* view = _view.Get())
        view->SetDescription(aText);
    return *this;
}

AdPopupController& AdPopupController::SetTimerFormat(const std::string& aFormat) {
    if (AdPopupView* view = _view.Get())
        view->SetTimerFormat(aFormat);
    return *this;
}

AdPopupController& AdPopupController::EnableTimer(bool aEnabled) {
    if (AdPopupView* view = _view.Get())
        view->EnableTimer(aEnabled);
    return *this;
}

void AdPopupController::Open(const char* aDescription) {
    // Set before Show, because the view copies waitTime into its countdown when it is shown.
    if (AdPopupView* view = _view.Get())
        view->waitTime = AdWrapper::Settings().videoLengthSec;
    // Plain texts, not localisation keys.
    SetDescription(aDescription).SetTimerFormat("{0} sec").EnableTimer(true);
    Show();
}

void AdPopupController::InterstitialOpenHandler() { Open("Ad Interstitial"); }
void AdPopupController::InterstitialCloseHandler() { Hide(); }
void AdPopupController::RewardedOpenHandler() { Open("Ad Rewarded"); }
void AdPopupController::RewardedCloseHandler() { Hide(); }

void AdPopupController::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject<AdPopupController>(this);
    LoadOwnView();
    // Returning here leaves the ad pointers null and the ids 0; the view is loaded all the same,
    // so the popup can still be shown by hand.
    if (!AdWrapper::IsReady()) {
        Kelmont::K::Warning("The ad wrapper has not woken; the ad notice follows no advertisement", "AdPopupController");
        return;
    }
    _interstitial = AdWrapper::Interstitial();
    _rewarded = AdWrapper::Rewarded();
    // Each id is the only way to remove its lambda later, and the lambdas hold this.
    _interstitialOpened = _interstitial->EventOpened().Add([this] { InterstitialOpenHandler(); });
    _interstitialClosed = _interstitial->EventClosed().Add([this] { InterstitialCloseHandler(); });
    _rewardedOpened = _rewarded->EventOpened().Add([this] { RewardedOpenHandler(); });
    _rewardedClosed = _rewarded->EventClosed().Add([this] { RewardedCloseHandler(); });
}

void AdPopupController::RemovedFromEngine() {
    // Only from the ad objects it subscribed to, and only while they still live.
    if (AdWrapper::IsReady() && _interstitial == AdWrapper::Interstitial() && _rewarded == AdWrapper::Rewarded()) {
        _interstitial->EventOpened().Remove(_interstitialOpened);
        _interstitial->EventClosed().Remove(_interstitialClosed);
        _rewarded->EventOpened().Remove(_rewardedOpened);
        _rewarded->EventClosed().Remove(_rewardedClosed);
    }
    // Cleared whether or not the events were removed, so no pointer into the ad wrapper outlives
    // the removal.
    _interstitial = nullptr;
    _rewarded = nullptr;
    _interstitialOpened = _interstitialClosed = _rewardedOpened = _rewardedClosed = 0;
    ScreenController::RemovedFromEngine();
}

void AdPopupController::Describe(Platform::TypeBuilder<AdPopupController>& aType) {
    aType.Field("game", &AdPopupController::game).Inject();
    aType.Field("textLoader", &AdPopupController::textLoader).Inject();
}

} // namespace Vexmire
