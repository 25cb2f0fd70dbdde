#pragma once
#include <memory>
#include <string>

#include "framework/ads/AdPlace.h"
#include "framework/ads/AdSettings.h"
#include "framework/ads/IAdInterstitial.h"
#include "framework/ads/IAdRewarded.h"
#include "framework/core/KelEvent.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Ads {

/// The static facade of advertising. The scene places one on an object; when it wakes it loads
/// the ad settings, makes the one interstitial and the one rewarded ad (each requests its first
/// advertisement at once) and from then on forwards the application's pause to them. Game code
/// reaches everything through static members; the wrapper keeps no consent state.
class AdWrapper : public Platform::SceneComponent {
public:
    static constexpr const char* Version = "0.1";

    bool hideInterstitial = false; // designer data: the interstitial never reports ready
    bool hideRewarded = false;     // designer data: the rewarded ad never reports ready

    /// Raised with true when the application is paused, with false when it resumes.
    KelEvent<bool> EventPaused;

    /// The woken wrapper; none before one woke.
    [[nodiscard]] static AdWrapper* Current() { return _instance; }
    /// True once the wrapper has made its ad objects.
    [[nodiscard]] static bool IsReady() { return _isReady; }
    /// The settings asset, loaded on first use from "Data/ad_settings"; the class defaults (after
    /// an assertion) when it cannot be loaded.
    [[nodiscard]] static AdSettings& Settings();
    /// The interstitial ad; none (after an assertion) before the wrapper woke. Not owned.
    [[nodiscard]] static IAdInterstitial* Interstitial();
    /// The rewarded ad; none (after an assertion) before the wrapper woke. Not owned.
    [[nodiscard]] static IAdRewarded* Rewarded();

    /// Whether the minimum delay between two interstitials applies (copied from the settings).
    [[nodiscard]] static bool IsUseDelayBetweenInterstitials() { return _isUseDelayBetweenInterstitials; }
    static void SetUseDelayBetweenInterstitials(bool aUse) { _isUseDelayBetweenInterstitials = aUse; }
    /// The minimum seconds between two interstitials (settings, then the remote value "ad_delay").
    [[nodiscard]] static float DelayBetweenInterstitials() { return _delayBetweenInterstitials; }
    static void SetDelayBetweenInterstitials(float aSeconds) { _delayBetweenInterstitials = aSeconds; }

    /// Passes the player's advertising consent to the ad network; ads are requested and shown either way.
    static void SetUserConsent(bool aConsent);

    /// The settings' `android` ad-unit ids.
    [[nodiscard]] std::string InterstitialKey() const { return Settings().android.interstitial; }
    [[nodiscard]] std::string RewardedKey() const { return Settings().android.rewarded; }
    [[nodiscard]] std::string BannerKey() const { return Settings().android.banner; }

    /// Back to a fresh process's state: no wrapper, no ad objects, settings not loaded.
    static void Reset();

    void OnWake() override;
    void OnAppPause(bool aPaused) override;
    void OnDestroyed() override;
    static void Describe(Platform::TypeBuilder<AdWrapper>& aType);

private:
    static inline AdWrapper* _instance = nullptr;
    static inline std::shared_ptr<IAdInterstitial> _interstitial;
    static inline std::shared_ptr<IAdRewarded> _rewarded;
    static inline std::shared_ptr<AdSettings> _settings;
    static inline bool _isReady = false;
    static inline bool _isUseDelayBetweenInterstitials = false;
    static inline float _delayBetweenInterstitials = 0.0f; // seconds, >= 0
};

} // namespace Kelmont::Ads
