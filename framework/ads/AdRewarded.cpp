/*
 * Takes a rewarded ad from request to close and then asks for the next one. Network notifications
 * drive it: a load announces readiness, the start of play starts the placement's timer, a granted
 * reward only sets a flag, and dismissal turns that flag into success or failure before announcing
 * closed. Show has to come first, since it clears the previous reward and stores the placement
 * that the timer and the analytics events use.
 */
#include "framework/ads/AdRewarded.h"

#include "framework/ads/AdWrapper.h"
#include "framework/log/K.h"
#include "platform/services/GameAnalytics.h"

namespace Kelmont::Ads {

namespace {
constexpr const char* kSender = "AdRewarded";

void SendAdEvent(Platform::AdAction aAction, const std::string& aPlace, std::optional<int64_t> aDuration = std::nullopt) {
    Platform::GameAnalytics::Instance().NewAdEvent(aAction, Platform::AdType::RewardedVideo, AdObject::NetworkName, aPlace, aDuration);
}
} // namespace

std::shared_ptr<AdRewarded> AdRewarded::Create(AdWrapper& aWrapper) {
    auto rewarded = std::make_shared<AdRewarded>(aWrapper);
    // Start waits until make_shared has set up the ownership; called from the constructor,
    // shared_from_this would throw.
    rewarded->Start();
    return rewarded;
}

AdRewarded::AdRewarded(AdWrapper& aWrapper) : AdObject(aWrapper, Platform::AdFormat::Rewarded, kSender) {}

AdRewarded::~AdRewarded() { StopFollowingPause(); }

bool AdRewarded::Ready() {
    const AdWrapper* wrapper = Wrapper();
    // A wrapper that is gone counts as not ready, so even an already loaded ad is then not shown.
    return wrapper != nullptr && !wrapper->hideRewarded && IsLoaded();
}

std::string AdRewarded::AdUnitId() const {
    const AdWrapper* wrapper = Wrapper();
    return wrapper != nullptr ? wrapper->RewardedKey() : std::string();
}

AdRewarded& AdRewarded::Request(bool aForce) {
    RequestAd(aForce);
    return *this;
}

AdRewarded& AdRewarded::Show(const std::string& aPlace) {
    // Cleared even when no ad is ready, so HasReward reads false after a Show that could not
    // start.
    _isRewarded = false;
    _placeName = aPlace;
    K::Log("Show on `" + aPlace + "`.", kSender);
    ShowAd();
    return *this;
}

AdRewarded& AdRewarded::OnReady(AdCallback aCallback) {
    _readyCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::OnOpened(AdCallback aCallback) {
    _openedCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::OnClosed(AdCallback aCallback) {
    _closedCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::OnSuccess(AdCallback aCallback) {
    _successCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::OnFailure(AdCallback aCallback) {
    _failureCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::OnClick(AdCallback aCallback) {
    _clickCallback = std::move(aCallback);
    return *this;
}

AdRewarded& AdRewarded::ClearCallbacks() {
    for (AdCallback* slot : {&_readyCallback, &_openedCallback, &_closedCallback, &_successCallback, &_clickCallback, &_failureCallback})
        *slot = nullptr;
    return *this;
}

void AdRewarded::AttachHandlers(Platform::Ad& aAd) {
    aAd.EventClicked.Add(Weakly(&AdRewarded::ClickedHandler));
    aAd.EventShown.Add(Weakly(&AdRewarded::ShownHandler));
    aAd.EventFailedToShow.Add(Weakly(&AdRewarded::FailedToShowHandler));
    aAd.EventDismissed.Add(Weakly(&AdRewarded::DismissedHandler));
    aAd.EventRewarded.Add(Weakly(&AdRewarded::RewardedHandler));
}

void AdRewarded::Loaded() {
    // A load ends the run of failures: the next failed one waits 2 seconds again instead of
    // continuing the longer back-off.
    _retryAttempt = 0;
    _eventReady.Invoke();
    RunOnce(_readyCallback);
    K::Log("Video is Ready.", kSender);
}

void AdRewarded::LogLoadFailed(const std::string& aMessage) {
    (void)aMessage;
    K::Log("Video load Failed.", kSender);
}

void AdRewarded::ShownHandler() {
    _isOpened = true;
    _eventOpened.Invoke();
    RunOnce(_openedCallback);
    Platform::GameAnalytics::Instance().StartTimer(_placeName);
    // An earlier subscription goes first; otherwise its id would be overwritten and it could no
    // longer be removed.
    StopFollowingPause();
    if (AdWrapper* wrapper = Wrapper())
        _pauseHandler = wrapper->EventPaused.Add([weak = weak_from_this(), this](bool aPaused) {
            if (weak.lock())
                PausedHandler(aPaused);
        });
    K::Log("Video is Started.", kSender);
}

void AdRewarded::PausedHandler(bool aPaused) {
    if (aPaused)
        Platform::GameAnalytics::Instance().PauseTimer(_placeName);
    else
        Platform::GameAnalytics::Instance().ResumeTimer(_placeName);
}

void AdRewarded::StopFollowingPause() {
    // Zero means not subscribed, so a repeated call does nothing; the destructor and the dismissal
    // both come through here.
    if (_pauseHandler == 0)
        return;
    if (AdWrapper* wrapper = Wrapper())
        wrapper->EventPaused.Remove(_pauseHandler);
    _pauseHandler = 0;
}

void AdRewarded::ClickedHandler() {
    _eventClick.Invoke();
    RunOnce(_clickCallback);
    SendAdEvent(Platform::AdAction::Clicked, _placeName);
    K::Log("Video is Clicked.", kSender);
}

void AdRewarded::RewardedHandler(const Platform::AdReward& aReward) {
    // Nothing is announced yet: the dismissal reads this flag to choose the outcome, and the name
    // is kept for its log line.
    _isRewarded = true;
    _rewardName = aReward.type;
}

void AdRewarded::FailedToShowHandler(const std::string& aMessage) {
    (void)aMessage;
    SendAdEvent(Platform::AdAction::FailedShow, _placeName);
    K::Log("Video show failed.", kSender);
    // A failed show ends like a close: it is counted, listeners hear failure and then closed
    // because Show cleared the reward flag, and the next ad is requested.
    DismissedHandler();
}

void AdRewarded::DismissedHandler() {
    // 1. Closed, counted, and no longer following the application's pause.
    _isOpened = false;
    ++_shownQuantity;
    StopFollowingPause();
    // 2. The play's length from the ad timer goes with the show event.
    const int64_t duration = Platform::GameAnalytics::Instance().StopTimer(_placeName);
    SendAdEvent(Platform::AdAction::Show, _placeName, duration);
    // 3. The outcome first, closed last.
    if (_isRewarded) {
        _eventSuccess.Invoke();
        RunOnce(_successCallback);
        SendAdEvent(Platform::AdAction::RewardReceived, _placeName);
        K::Log("Got Reward: " + _rewardName + ".", kSender);
    } else {
        _eventFailure.Invoke();
        RunOnce(_failureCallback);
    }
    // The reward flag stays as it is until the next Show, so a listener for closed can still read
    // HasReward.
    _eventClosed.Invoke();
    RunOnce(_closedCallback);
    K::Log("Dismissed.", kSender);
    // Forced, because the ad just shown is still held and could still count as ready; the request
    // destroys it and loads another.
    RequestAd(true);
}

} // namespace Kelmont::Ads
