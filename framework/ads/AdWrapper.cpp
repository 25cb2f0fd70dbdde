#include "framework/ads/AdWrapper.h"

#include "framework/ads/AdInterstitial.h"
#include "framework/ads/AdRewarded.h"
#include "framework/ads/StatusGDPR.h"
#include "framework/log/K.h"
#include "platform/assets/Assets.h"
#include "platform/services/AdNetwork.h"

namespace Kelmont::Ads {

namespace {
constexpr const char* kSender = "AdWrapper";
}

AdSettings& AdWrapper::Settings() {
    if (_settings == nullptr) {
        _settings =
            Platform::Assets::Exists(AdSettings::ResourcePath) ? Platform::Assets::Load<AdSettings>(AdSettings::ResourcePath) : nullptr;
        K::Assert(_settings == nullptr, "Can't load AdSettings!", kSender);
        // Without the asset the class defaults stand in, so no caller reads a missing asset.
        if (_settings == nullptr)
            _settings = std::make_shared<AdSettings>();
    }
    return *_settings;
}

IAdInterstitial* AdWrapper::Interstitial() {
    K::Assert(_interstitial == nullptr, "Interstitial is not initialized!", kSender);
    return _interstitial.get();
}

IAdRewarded* AdWrapper::Rewarded() {
    K::Assert(_rewarded == nullptr, "Rewarded is not initialized!", kSender);
    return _rewarded.get();
}

void AdWrapper::SetUserConsent(bool aConsent) { Platform::AdNetwork::Instance().SetUserConsent(aConsent); }

void AdWrapper::OnWake() {
    // 1. The facade answers for this object from now on.
    _instance = this;
    // 2. The delay rule from the settings (this loads them), and the region service's address.
    const AdSettings& settings = Settings();
    _isUseDelayBetweenInterstitials = settings.isUseDelayBetweenInterstitials;
    _delayBetweenInterstitials = settings.delayBetweenInterstitials;
    if (!settings.euQueryUrl.empty())
        StatusGDPR::SetQueryUrl(settings.euQueryUrl);
    // 3. The two ad objects; each requests its first advertisement as it is made.
    _interstitial = AdInterstitial::Create(*this);
    _rewarded = AdRewarded::Create(*this);
    K::Verbose(std::string("Initialized. Version ") + Version, kSender);
    _isReady = true;
}

void AdWrapper::OnAppPause(bool aPaused) {
    EventPaused.Invoke(aPaused);
    K::Verbose(std::string("Application Pause: ") + (aPaused ? "True" : "False"), kSender);
}

void AdWrapper::OnDestroyed() {
    if (_instance == this)
        _instance = nullptr;
}

void AdWrapper::Reset() {
    _instance = nullptr;
    _interstitial.reset();
    _rewarded.reset();
    _settings.reset();
    _isReady = false;
    _isUseDelayBetweenInterstitials = false;
    _delayBetweenInterstitials = 0.0f;
}

void AdWrapper::Describe(Platform::TypeBuilder<AdWrapper>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("hideInterstitial", &AdWrapper::hideInterstitial).Serialized();
    aType.Field("hideRewarded", &AdWrapper::hideRewarded).Serialized();
}

PLATFORM_REGISTER_TYPE(AdWrapper)

} // namespace Kelmont::Ads
