#pragma once
#include <string>

#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont::Ads {

/// The ad network's ad-unit ids of one platform. No banner is ever requested.
struct PlatformKey {
    std::string rewarded;
    std::string interstitial;
    std::string banner;

    static void Describe(Platform::TypeBuilder<PlatformKey>& aType);
};

/// The advertising designer settings: the data asset "Data/ad_settings".
class AdSettings : public Platform::Asset {
public:
    static constexpr const char* ResourcePath = "Data/ad_settings";

    PlatformKey ios;                             // the iPhone platform's ids; not read
    PlatformKey android;                         // the ids used, on every platform
    bool isUseDelayBetweenInterstitials = false; // whether the minimum delay between interstitials applies
    float delayBetweenInterstitials = 25.0f;     // that delay, seconds, >= 0
    bool errorVideoLoading = false;              // simulators only: every load fails
    float timeBeforeLoadingErrorSec = 5.0f;      // simulators only: seconds before a load fails
    float loadingDelayRandomnessSec = 10.0f;     // simulators only: seconds before a load succeeds
    bool errorVideoShow = false;                 // simulators only: every show fails
    bool errorRewarded = false;                  // simulators only: a rewarded ad ends without reward
    float videoLengthSec = 5.0f;                 // simulators and the ad notice: seconds a simulated ad plays
    std::string euQueryUrl;                      // the region service's http or https address (StatusGDPR); empty: no lookup is made

    static void Describe(Platform::TypeBuilder<AdSettings>& aType);
};

} // namespace Kelmont::Ads
