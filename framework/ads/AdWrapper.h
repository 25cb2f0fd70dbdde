#pragma once
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Ads {

/// The static facade of advertising. The scene places one on an object; game code reaches
/// everything through static members.
class AdWrapper : public Platform::SceneComponent {
public:
    /// The minimum number of seconds between two interstitial advertisements (remote value "ad_delay").
    [[nodiscard]] static float DelayBetweenInterstitials() { return _delayBetweenInterstitials; }
    static void SetDelayBetweenInterstitials(float aSeconds) { _delayBetweenInterstitials = aSeconds; }

    /// Passes the player's advertising consent to the ad network.
    static void SetUserConsent(bool aConsent);

    static void Describe(Platform::TypeBuilder<AdWrapper>& aType) { aType.Base<Platform::SceneComponent>(); }

private:
    static inline float _delayBetweenInterstitials = 25.0f; // seconds, >= 0
};

} // namespace Kelmont::Ads
