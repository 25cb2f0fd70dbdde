#include "framework/ads/AdWrapper.h"

#include "platform/services/AdNetwork.h"

namespace Kelmont::Ads {

void AdWrapper::SetUserConsent(bool aConsent) { Platform::AdNetwork::Instance().SetUserConsent(aConsent); }

AdWrapper::AllEvents& AdWrapper::Events() {
    static AllEvents events;
    return events;
}

void AdWrapper::Reset() {
    for (AdEvents* events : {&Events().interstitial, &Events().rewarded}) {
        events->EventOpened.Clear();
        events->EventClosed.Clear();
    }
    _settings = AdSettings();
    _delayBetweenInterstitials = 25.0f;
}

PLATFORM_REGISTER_TYPE(AdWrapper)

} // namespace Kelmont::Ads
