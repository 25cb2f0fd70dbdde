/*
 * Describes the advertising settings to the platform's type system, tying a text name to each
 * member so that the asset's values can be serialized. AdSettings is the registered asset type;
 * PlatformKey has its own description and serves as the value type of the two platform fields.
 */
#include "framework/ads/AdSettings.h"

PLATFORM_REGISTER_TYPE(Kelmont::Ads::AdSettings)

namespace Kelmont::Ads {

void PlatformKey::Describe(Platform::TypeBuilder<PlatformKey>& aType) {
    aType.Name("PlatformKey");
    // The text is the serialized field's name and the pointer selects the member, so the two must
    // stay paired when a field is added or renamed.
    aType.Field("rewarded", &PlatformKey::rewarded).Serialized();
    aType.Field("interstitial", &PlatformKey::interstitial).Serialized();
    aType.Field("banner", &PlatformKey::banner).Serialized();
}

void AdSettings::Describe(Platform::TypeBuilder<AdSettings>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("ios", &AdSettings::ios).Serialized();
    aType.Field("android", &AdSettings::android).Serialized();
    aType.Field("isUseDelayBetweenInterstitials", &AdSettings::isUseDelayBetweenInterstitials).Serialized();
    aType.Field("delayBetweenInterstitials", &AdSettings::delayBetweenInterstitials).Serialized();
    aType.Field("errorVideoLoading", &AdSettings::errorVideoLoading).Serialized();
    aType.Field("timeBeforeLoadingErrorSec", &AdSettings::timeBeforeLoadingErrorSec).Serialized();
    aType.Field("loadingDelayRandomnessSec", &AdSettings::loadingDelayRandomnessSec).Serialized();
    aType.Field("errorVideoShow", &AdSettings::errorVideoShow).Serialized();
    aType.Field("errorRewarded", &AdSettings::errorRewarded).Serialized();
    aType.Field("videoLengthSec", &AdSettings::videoLengthSec).Serialized();
    aType.Field("euQueryUrl", &AdSettings::euQueryUrl).Serialized();
}

} // namespace Kelmont::Ads
