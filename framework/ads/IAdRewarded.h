#pragma once
#include <string>

#include "framework/ads/AdPlace.h"
#include "framework/core/KelEvent.h"

namespace Kelmont::Ads {

/// The rewarded ad as game code sees it. The outcome comes first (success or failure), closed
/// last; a caller listening only for closed reads `HasReward`. Same chaining and one-shot rules
/// as the interstitial.
class IAdRewarded {
public:
    virtual ~IAdRewarded() = default;

    virtual KelEvent<>& EventReady() = 0;
    virtual KelEvent<>& EventOpened() = 0;
    virtual KelEvent<>& EventClosed() = 0;
    virtual KelEvent<>& EventSuccess() = 0; // closed with its reward
    virtual KelEvent<>& EventFailure() = 0; // closed without
    virtual KelEvent<>& EventClick() = 0;

    /// Whether the last shown ad granted its reward.
    [[nodiscard]] virtual bool HasReward() const = 0;
    [[nodiscard]] virtual bool IsReady() = 0;
    [[nodiscard]] virtual bool IsOpened() const = 0;
    [[nodiscard]] virtual int ShownQuantity() const = 0;
    virtual IAdRewarded& Request(bool aForce) = 0;
    template <class T>
    IAdRewarded& Show(const T& aPlace) {
        return Show(AdPlaceText(aPlace));
    }
    virtual IAdRewarded& Show(const std::string& aPlace) = 0;
    virtual IAdRewarded& OnReady(AdCallback aCallback) = 0;
    virtual IAdRewarded& OnOpened(AdCallback aCallback) = 0;
    virtual IAdRewarded& OnClosed(AdCallback aCallback) = 0;
    virtual IAdRewarded& OnSuccess(AdCallback aCallback) = 0;
    virtual IAdRewarded& OnFailure(AdCallback aCallback) = 0;
    virtual IAdRewarded& OnClick(AdCallback aCallback) = 0;
    /// Drops all six callbacks.
    virtual IAdRewarded& ClearCallbacks() = 0;
};

} // namespace Kelmont::Ads
