/*
 * Keeps at most one advertisement loaded for the ad kinds built on it. A request drops the held
 * advertisement and asks the network for another; the answer comes back through weak handlers,
 * which either store the advertisement and pass it to the derived class or start a timed wait that
 * ends in a new request. Start must follow construction, because those handlers need a shared
 * owner.
 */
#include "framework/ads/AdObject.h"

#include <algorithm>
#include <cmath>

#include "framework/ads/AdWrapper.h"
#include "framework/log/K.h"
#include "platform/core/Culture.h"
#include "platform/core/NumberFormat.h"
#include "platform/scene/Routine.h"

namespace Kelmont::Ads {

namespace {

// Waits in game time (standing still at time scale 0), then reloads when the object still lives.
Platform::Routine ReloadAfter(std::weak_ptr<AdObject> aObject, float aSeconds, std::function<void(AdObject&)> aReload) {
    // Only a weak reference is held across the wait, so a pending reload does not keep the object
    // alive.
    co_await Platform::Seconds{aSeconds};
    if (auto object = aObject.lock())
        aReload(*object);
}

} // namespace

AdObject::AdObject(AdWrapper& aWrapper, Platform::AdFormat aFormat, const char* aSender)
    : _wrapper(&aWrapper), _format(aFormat), _sender(aSender) {}

AdObject::~AdObject() {
    if (_ad)
        _ad->Destroy();
}

// The exponent stops at 6: attempts 1, 2 and 3 wait 2, 4 and 8 seconds, attempt 6 and later ones
// 64.
float AdObject::BackOffSeconds(int aAttempt) { return std::pow(2.0f, static_cast<float>(std::min(6, aAttempt))); }

void AdObject::Start() {
    RequestAd(true);
    K::Verbose("Initialized.", _sender);
}

void AdObject::RequestAd(bool aForce) {
    K::Verbose(std::string("Request, isForce: ") + (aForce ? "True" : "False"), _sender);
    if (!aForce && Ready())
        return;
    ResetAd();
    Platform::AdNetwork::Instance().Load(_format, AdUnitId(), Weakly(&AdObject::AdLoaded), Weakly(&AdObject::AdFailedToLoad));
}

void AdObject::ResetAd() {
    if (!_ad)
        return;
    _ad->Destroy();
    _ad.reset();
}

void AdObject::ShowAd() {
    if (Ready()) {
        _ad->Show();
    } else {
        K::Log("Video not available yet.", _sender);
    }
}

void AdObject::AdLoaded(std::shared_ptr<Platform::Ad> aAd) {
    if (!aAd)
        return;
    ResetAd(); // a load that overtook an earlier one replaces it
    _ad = std::move(aAd);
    // Handlers go on before Loaded, because a ready callback may show the advertisement at once
    // and would otherwise miss its notifications.
    AttachHandlers(*_ad);
    Loaded();
}

void AdObject::AdFailedToLoad(const std::string& aMessage) {
    LogLoadFailed(aMessage);
    // 1. One more failed attempt, and its wait.
    ++_retryAttempt;
    const float wait = BackOffSeconds(_retryAttempt);
    K::Log("Wait for reload (" + Platform::NumberFormat::FormatFixed(wait, 2, Platform::Culture::Invariant()) +
               "sec). Attempt: " + std::to_string(_retryAttempt),
           _sender);
    // 2. The wait runs on the wrapper object, in game time.
    AdWrapper* wrapper = Wrapper();
    if (wrapper == nullptr) {
        K::Warning("The ad wrapper is gone; no reload is made", _sender);
        return;
    }
    wrapper->StartRoutine(ReloadAfter(weak_from_this(), wait, [](AdObject& aObject) { aObject.RequestAd(true); }));
}

} // namespace Kelmont::Ads
