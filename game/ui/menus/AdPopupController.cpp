#include "game/ui/menus/AdPopupController.h"

#include "framework/ads/AdWrapper.h"
#include "framework/inject/DI.h"
#include "game/core/boot/Game.h"
#include "game/core/text/TextLoader.h"

namespace Vexmire {

using Kelmont::Ads::AdWrapper;

AdPopupController& AdPopupController::SetDescription(const std::string& aText) {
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
    _interstitialOpened = AdWrapper::Interstitial().EventOpened.Add([this] { InterstitialOpenHandler(); });
    _interstitialClosed = AdWrapper::Interstitial().EventClosed.Add([this] { InterstitialCloseHandler(); });
    _rewardedOpened = AdWrapper::Rewarded().EventOpened.Add([this] { RewardedOpenHandler(); });
    _rewardedClosed = AdWrapper::Rewarded().EventClosed.Add([this] { RewardedCloseHandler(); });
}

void AdPopupController::RemovedFromEngine() {
    AdWrapper::Interstitial().EventOpened.Remove(_interstitialOpened);
    AdWrapper::Interstitial().EventClosed.Remove(_interstitialClosed);
    AdWrapper::Rewarded().EventOpened.Remove(_rewardedOpened);
    AdWrapper::Rewarded().EventClosed.Remove(_rewardedClosed);
    _interstitialOpened = _interstitialClosed = _rewardedOpened = _rewardedClosed = 0;
    ScreenController::RemovedFromEngine();
}

void AdPopupController::Describe(Platform::TypeBuilder<AdPopupController>& aType) {
    aType.Field("game", &AdPopupController::game).Inject();
    aType.Field("textLoader", &AdPopupController::textLoader).Inject();
}

} // namespace Vexmire
