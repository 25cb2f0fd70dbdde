/*
 * Adapts the shared ad object to full-screen ads between scenes of play. Create starts it, the
 * platform ad's events arrive in the handlers, and these pass them on to lasting event listeners
 * and to the callbacks set through the chainable methods. The time of the last closing paces the
 * next showing through Ready, and each closing at once requests another ad.
 */
#include "framework/ads/AdInterstitial.h"

#include "framework/ads/AdWrapper.h"
#include "framework/log/K.h"
#include "platform/core/Culture.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Time.h"
#include "platform/services/GameAnalytics.h"

namespace Kelmont::Ads {

namespace {
constexpr const char* kSender = "AdInterstitial";

void SendAdEvent(Platform::AdAction aAction, const std::string& aPlace) {
    Platform::GameAnalytics::Instance().NewAdEvent(aAction, Platform::AdType::Interstitial, AdObject::NetworkName, aPlace);
}
} // namespace

std::shared_ptr<AdInterstitial> AdInterstitial::Create(AdWrapper& aWrapper) {
    auto interstitial = std::make_shared<AdInterstitial>(aWrapper);
    // Started only after make_shared has returned, because a weak reference to the object cannot
    // be had while its constructor runs.
    interstitial->Start();
    return interstitial;
}

AdInterstitial::AdInterstitial(AdWrapper& aWrapper) : AdObject(aWrapper, Platform::AdFormat::Interstitial, kSender) {}

float AdInterstitial::Now() { return static_cast<float>(Platform::Time::Realtime()); }

bool AdInterstitial::Ready() {
    const AdWrapper* wrapper = Wrapper();
    // These refusals are silent; only the delay below is logged.
    if (wrapper == nullptr || wrapper->hideInterstitial || !IsLoaded())
        return false;
    const float since = Now() - _lastInterstitialTime;
    // With a delay of 60 and a last closing at 100, a call at 150 is refused and one at 161
    // passes; exactly 160 is still refused. A negative last time skips the wait.
    if (!AdWrapper::IsUseDelayBetweenInterstitials() || since > AdWrapper::DelayBetweenInterstitials() || _lastInterstitialTime < 0.0f)
        return true;
    K::Verbose("Inter is not available yet. Time since last showing " +
                   Platform::NumberFormat::FormatFixed(since, 2, Platform::Culture::Invariant()) + " sec.",
               kSender);
    return false;
}

std::string AdInterstitial::AdUnitId() const {
    const AdWrapper* wrapper = Wrapper();
    // An empty id stands for a wrapper that is no longer there.
    return wrapper != nullptr ? wrapper->InterstitialKey() : std::string();
}

AdInterstitial& AdInterstitial::Request(bool aForce) {
    RequestAd(aForce);
    return *this;
}

AdInterstitial& AdInterstitial::ResetInterval() {
    // Restarts the delay as if an ad had just closed.
    _lastInterstitialTime = Now();
    return *this;
}

AdInterstitial& AdInterstitial::Show(const std::string& aPlace) {
    // Stored before showing, since the handlers report this place with their analytics events.
    _placeName = aPlace;
    K::Log("Show on `" + aPlace + "` place.", kSender);
    ShowAd();
    return *this;
}

AdInterstitial& AdInterstitial::OnReady(AdCallback aCallback) {
    // There is one slot per kind, so a new callback replaces the one waiting.
    _readyCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::OnOpened(AdCallback aCallback) {
    _openedCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::OnClosed(AdCallback aCallback) {
    _closedCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::ClearCallbacks() {
    _readyCallback = nullptr;
    _openedCallback = nullptr;
    _closedCallback = nullptr;
    return *this;
}

void AdInterstitial::AttachHandlers(Platform::Ad& aAd) {
    // The handlers are bound weakly, so the ad's events do not keep this object alive.
    aAd.EventClicked.Add(Weakly(&AdInterstitial::ClickedHandler));
    aAd.EventShown.Add(Weakly(&AdInterstitial::ShownHandler));
    aAd.EventFailedToShow.Add(Weakly(&AdInterstitial::FailedToShowHandler));
    aAd.EventDismissed.Add(Weakly(&AdInterstitial::DismissedHandler));
}

void AdInterstitial::Loaded() {
    RunOnce(_readyCallback);
    _eventReady.Invoke();
    K::Log("Video is Ready.", kSender);
    // A successful load starts the retry count afresh.
    _retryAttempt = 0;
}

void AdInterstitial::LogLoadFailed(const std::string& aMessage) { K::Log("Video load Failed. " + AdUnitId() + ": " + aMessage, kSender); }

void AdInterstitial::ShownHandler() {
    // Set first, so listeners already find the ad marked as open.
    _isOpened = true;
    _eventOpened.Invoke();
    RunOnce(_openedCallback);
    SendAdEvent(Platform::AdAction::Show, _placeName);
    K::Log("Video is Showed.", kSender);
}

void AdInterstitial::ClickedHandler() {
    SendAdEvent(Platform::AdAction::Clicked, _placeName);
    K::Log("Video is clicked.", kSender);
}

void AdInterstitial::FailedToShowHandler(const std::string& aMessage) {
    (void)aMessage;
    SendAdEvent(Platform::AdAction::FailedShow, _placeName);
    K::Log("Video show Failed.", kSender);
    // A failed showing ends like a closed one: whoever waits for the closing is still called, the
    // delay restarts and a new ad is requested.
    DismissedHandler();
}

void AdInterstitial::DismissedHandler() {
    _isOpened = false;
    ++_shownQuantity;
    RunOnce(_closedCallback);
    _eventClosed.Invoke();
    K::Log("Closed.", kSender);
    // Taken after the callback and the listeners have run, so the delay counts from the end of
    // their work.
    _lastInterstitialTime = Now();
    RequestAd(true);
}

} // namespace Kelmont::Ads
