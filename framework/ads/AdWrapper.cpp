#include "framework/ads/AdWrapper.h"

#include "platform/services/AdNetwork.h"

namespace Kelmont::Ads {

void AdWrapper::SetUserConsent(bool aConsent) { Platform::AdNetwork::Instance().SetUserConsent(aConsent); }

PLATFORM_REGISTER_TYPE(AdWrapper)

} // namespace Kelmont::Ads
