#pragma once
#include "framework/core/KelEvent.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Ads {

/// When an advertisement of one kind opens (it covers the screen) and closes (dismissed, or
/// failed to show).
struct AdEvents {
    KelEvent<> EventOpened;
    KelEvent<> EventClosed;
};

/// The advertising settings the game reads.
struct AdSettings {
    float videoLengthSec = 5.0f; // the nominal length of an advertisement, seconds
};

/// The static facade of advertising. The scene places one on an object; game code reaches
/// everything through static members.
class AdWrapper : public Platform::SceneComponent {
public:
    /// The minimum number of seconds between two interstitial advertisements (remote value "ad_delay").
    [[nodiscard]] static float DelayBetweenInterstitials() { return _delayBetweenInterstitials; }
    static void SetDelayBetweenInterstitials(float aSeconds) { _delayBetweenInterstitials = aSeconds; }

    /// Passes the player's advertising consent to the ad network.
    static void SetUserConsent(bool aConsent);

    /// The events of the interstitial and of the rewarded advertisement.
    [[nodiscard]] static AdEvents& Interstitial() { return Events().interstitial; }
    [[nodiscard]] static AdEvents& Rewarded() { return Events().rewarded; }
    [[nodiscard]] static AdSettings& Settings() { return _settings; }
    /// Back to a fresh process's state: no handlers, default settings and delay.
    static void Reset();

    static void Describe(Platform::TypeBuilder<AdWrapper>& aType) { aType.Base<Platform::SceneComponent>(); }

private:
    struct AllEvents {
        AdEvents interstitial;
        AdEvents rewarded;
    };
    static AllEvents& Events();

    static inline float _delayBetweenInterstitials = 25.0f; // seconds, >= 0
    static inline AdSettings _settings;
};

} // namespace Kelmont::Ads
