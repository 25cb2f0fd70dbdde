#pragma once
#include <string>

#include "framework/ads/AdPlace.h"
#include "framework/core/KelEvent.h"

namespace Kelmont::Ads {

/// The interstitial ad as game code sees it. Every operation that returns the interface returns
/// the object itself, so calls chain. One-shot callbacks (`OnX`) replace an earlier one and are
/// cleared once they ran; events stay subscribed until removed.
class IAdInterstitial {
public:
    virtual ~IAdInterstitial() = default;

    virtual KelEvent<>& EventReady() = 0;  // an ad has loaded
    virtual KelEvent<>& EventOpened() = 0; // the ad is on screen
    virtual KelEvent<>& EventClosed() = 0; // the ad has gone

    /// Real seconds since the start when the last interstitial closed; -1 until the first close.
    [[nodiscard]] virtual float LastInterstitialTime() const = 0;
    [[nodiscard]] virtual bool IsReady() = 0;
    [[nodiscard]] virtual bool IsOpened() const = 0;
    /// Closes counted since the start, failed shows included.
    [[nodiscard]] virtual int ShownQuantity() const = 0;
    virtual IAdInterstitial& Request(bool aForce) = 0;
    /// Starts the delay window again without a show.
    virtual IAdInterstitial& ResetInterval() = 0;
    /// A placement of any type, converted to text.
    template <class T>
    IAdInterstitial& Show(const T& aPlace) {
        return Show(AdPlaceText(aPlace));
    }
    virtual IAdInterstitial& Show(const std::string& aPlace) = 0;
    virtual IAdInterstitial& OnReady(AdCallback aCallback) = 0;
    virtual IAdInterstitial& OnOpened(AdCallback aCallback) = 0;
    virtual IAdInterstitial& OnClosed(AdCallback aCallback) = 0;
    /// Drops the three callbacks.
    virtual IAdInterstitial& ClearCallbacks() = 0;
};

} // namespace Kelmont::Ads
