#pragma once
#include <memory>
#include <string>

#include "framework/ads/AdObject.h"
#include "framework/ads/IAdInterstitial.h"

namespace Kelmont::Ads {

/// The interstitial over the ad network. It is ready once loaded, unless the wrapper hides it or
/// the minimum delay since the last close (real time) has not passed yet. It reloads after every
/// close and reports its shows, clicks and failed shows to the game-analytics service.
class AdInterstitial final : public AdObject, public IAdInterstitial {
public:
    /// Made by the wrapper, which must be the one woken; the first request goes out at once.
    [[nodiscard]] static std::shared_ptr<AdInterstitial> Create(AdWrapper& aWrapper);
    explicit AdInterstitial(AdWrapper& aWrapper);

    KelEvent<>& EventReady() override { return _eventReady; }
    KelEvent<>& EventOpened() override { return _eventOpened; }
    KelEvent<>& EventClosed() override { return _eventClosed; }

    [[nodiscard]] float LastInterstitialTime() const override { return _lastInterstitialTime; }
    [[nodiscard]] bool IsReady() override { return Ready(); }
    [[nodiscard]] bool IsOpened() const override { return _isOpened; }
    [[nodiscard]] int ShownQuantity() const override { return _shownQuantity; }
    AdInterstitial& Request(bool aForce) override;
    AdInterstitial& ResetInterval() override;
    using IAdInterstitial::Show;
    AdInterstitial& Show(const std::string& aPlace) override;
    AdInterstitial& OnReady(AdCallback aCallback) override;
    AdInterstitial& OnOpened(AdCallback aCallback) override;
    AdInterstitial& OnClosed(AdCallback aCallback) override;
    AdInterstitial& ClearCallbacks() override;

    /// "Now": real seconds since the start, whatever the time scale.
    [[nodiscard]] static float Now();

private:
    bool Ready() override;
    [[nodiscard]] std::string AdUnitId() const override;
    void AttachHandlers(Platform::Ad& aAd) override;
    void Loaded() override;
    void LogLoadFailed(const std::string& aMessage) override;

    void ShownHandler();
    void ClickedHandler();
    void FailedToShowHandler(const std::string& aMessage);
    void DismissedHandler();

    float _lastInterstitialTime = -1.0f;
    AdCallback _readyCallback;
    AdCallback _openedCallback;
    AdCallback _closedCallback;
    KelEvent<> _eventReady;
    KelEvent<> _eventOpened;
    KelEvent<> _eventClosed;
};

} // namespace Kelmont::Ads
