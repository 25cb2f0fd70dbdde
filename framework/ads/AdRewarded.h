#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ads/AdObject.h"
#include "framework/ads/IAdRewarded.h"

namespace Kelmont::Ads {

/// The rewarded ad over the ad network: ready once loaded unless the wrapper hides it. While it
/// plays, an analytics ad timer keyed by the placement runs and follows the application's pause;
/// on close it reports success or failure first, closed last, and reloads.
class AdRewarded final : public AdObject, public IAdRewarded {
public:
    /// Made by the wrapper, which must be the one woken; the first request goes out at once.
    [[nodiscard]] static std::shared_ptr<AdRewarded> Create(AdWrapper& aWrapper);
    explicit AdRewarded(AdWrapper& aWrapper);
    ~AdRewarded() override;

    KelEvent<>& EventReady() override { return _eventReady; }
    KelEvent<>& EventOpened() override { return _eventOpened; }
    KelEvent<>& EventClosed() override { return _eventClosed; }
    KelEvent<>& EventSuccess() override { return _eventSuccess; }
    KelEvent<>& EventFailure() override { return _eventFailure; }
    KelEvent<>& EventClick() override { return _eventClick; }

    [[nodiscard]] bool HasReward() const override { return _isRewarded; }
    [[nodiscard]] bool IsReady() override { return Ready(); }
    [[nodiscard]] bool IsOpened() const override { return _isOpened; }
    [[nodiscard]] int ShownQuantity() const override { return _shownQuantity; }
    AdRewarded& Request(bool aForce) override;
    using IAdRewarded::Show;
    AdRewarded& Show(const std::string& aPlace) override;
    AdRewarded& OnReady(AdCallback aCallback) override;
    AdRewarded& OnOpened(AdCallback aCallback) override;
    AdRewarded& OnClosed(AdCallback aCallback) override;
    AdRewarded& OnSuccess(AdCallback aCallback) override;
    AdRewarded& OnFailure(AdCallback aCallback) override;
    AdRewarded& OnClick(AdCallback aCallback) override;
    AdRewarded& ClearCallbacks() override;

private:
    bool Ready() override;
    [[nodiscard]] std::string AdUnitId() const override;
    void AttachHandlers(Platform::Ad& aAd) override;
    void Loaded() override;
    void LogLoadFailed(const std::string& aMessage) override;

    void ShownHandler();
    void ClickedHandler();
    void RewardedHandler(const Platform::AdReward& aReward);
    void FailedToShowHandler(const std::string& aMessage);
    void DismissedHandler();
    void PausedHandler(bool aPaused);
    void StopFollowingPause();

    bool _isRewarded = false;
    std::string _rewardName;    // what the network granted, for the log
    uint64_t _pauseHandler = 0; // subscription to the wrapper's EventPaused while an ad plays
    AdCallback _readyCallback;
    AdCallback _openedCallback;
    AdCallback _closedCallback;
    AdCallback _successCallback;
    AdCallback _clickCallback;
    AdCallback _failureCallback;
    KelEvent<> _eventReady;
    KelEvent<> _eventOpened;
    KelEvent<> _eventClosed;
    KelEvent<> _eventSuccess;
    KelEvent<> _eventFailure;
    KelEvent<> _eventClick;
};

} // namespace Kelmont::Ads
