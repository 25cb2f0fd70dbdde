/*
 * Turns tracked events, progression and user properties into calls on the one shared
 * game-analytics service. Initialize leads to InitializeService either directly or, on iOS,
 * through the answer to the tracking request, and that sets the ready flag. Until then Track and
 * SetUserProperty drop what they are given; nothing is queued here. The Track overloads that carry
 * properties meet in DesignId, which packs them into a single text.
 */
#include "framework/analytics/GameEventsAdapter.h"

#include <optional>

#include "framework/ads/AdWrapper.h"
#include "framework/log/K.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"

namespace Kelmont::Analytics {

// Drawn anew on each call, so two reads need not agree; the upper bound is exclusive.
int64_t GameEventsAdapter::SessionId() const { return Platform::Random::Shared().Range(1000, 9999); }

void GameEventsAdapter::InitializeService() {
    if (_isReady)
        return;
    Platform::GameAnalytics& service = Platform::GameAnalytics::Instance();
    // The service is shared by the process and may already be running, so it is started only when
    // it is not.
    if (!service.IsInitialized())
        service.Initialize();
    _isReady = true;
}

void GameEventsAdapter::Initialize() {
    if (Platform::Device::RunningPlatform() == Platform::PlatformKind::IOS) {
        // The answer can arrive after the adapter is destroyed. The lambda holds a raw this, and
        // the weak copy of _alive tells whether it may still be used without extending any
        // lifetime.
        Platform::GameAnalytics::Instance().RequestTrackingAuthorization(
            [this, alive = std::weak_ptr<int>(_alive)](Platform::TrackingAuthorization aAnswer) {
                if (!alive.expired())
                    AuthorizationAnswered(aAnswer);
            });
        return;
    }
    InitializeService();
}

void GameEventsAdapter::AuthorizationAnswered(Platform::TrackingAuthorization aAnswer) {
    InitializeService();
    bool consent = true;
    switch (aAnswer) {
    case Platform::TrackingAuthorization::NotDetermined:
        K::Verbose("ATT Not Determined.", kSender);
        consent = true;
        break;
    case Platform::TrackingAuthorization::Restricted:
        K::Verbose("ATT Restricted.", kSender);
        consent = false;
        break;
    case Platform::TrackingAuthorization::Denied:
        K::Verbose("ATT Denied.", kSender);
        consent = false;
        break;
    case Platform::TrackingAuthorization::Authorized:
        K::Verbose("ATT Authorized.", kSender);
        consent = true;
        break;
    }
    Ads::AdWrapper::SetUserConsent(consent);
}

// Properties level=3 and score=20 on LevelCompleted give "LevelCompleted:level3:score20". An empty
// list still leaves the colon after the name.
std::string GameEventsAdapter::DesignId(const EventId& aId, const PropertyList& aProperties) {
    std::string pairs;
    for (size_t i = 0; i < aProperties.size(); ++i) {
        if (i > 0)
            pairs += ":";
        pairs += aProperties[i].first + aProperties[i].second;
    }
    return aId.name + ":" + pairs;
}

void GameEventsAdapter::Track(const EventId& aId) {
    if (_isReady)
        Platform::GameAnalytics::Instance().NewDesignEvent(aId.name);
}

void GameEventsAdapter::Track(const EventId& aId, const std::string& aName, const KText& aValue) {
    Track(aId, PropertyList{{aName, aValue.Str()}});
}

void GameEventsAdapter::Track(const EventId& aId, const PropertyList& aProperties) {
    if (_isReady)
        Platform::GameAnalytics::Instance().NewDesignEvent(DesignId(aId, aProperties));
}

void GameEventsAdapter::SetUserProperty(const std::string& aKey, const std::string& aValue) {
    if (!_isReady)
        return;
    // The digit character becomes the dimension number: "2" gives '2' - '0' = 2. Other keys send
    // nothing and only log a warning.
    if (aKey == "1" || aKey == "2" || aKey == "3") {
        Platform::GameAnalytics::Instance().SetCustomDimension(aKey[0] - '0', aValue);
        return;
    }
    K::Warning("Dimension `" + aKey + "` not available!", kSender);
}

namespace {
// Zero is a real score and is sent; only negative values become none.
std::optional<int> ScoreOf(int32_t aScore) { return aScore >= 0 ? std::optional<int>(aScore) : std::nullopt; }
} // namespace

// The progression calls do not test _isReady as Track does, so the caller has to hold them back
// until the adapter is ready.
void GameEventsAdapter::ProgressionLevelStarted(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark) {
    Platform::GameAnalytics::Instance().NewProgressionEvent(Platform::ProgressionStatus::Start, aWorldName, aLevelName, aMark);
}

void GameEventsAdapter::ProgressionLevelCompleted(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark,
                                                  int32_t aScore) {
    Platform::GameAnalytics::Instance().NewProgressionEvent(Platform::ProgressionStatus::Complete, aWorldName, aLevelName, aMark,
                                                            ScoreOf(aScore));
}

void GameEventsAdapter::ProgressionLevelFailed(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark,
                                               int32_t aScore) {
    Platform::GameAnalytics::Instance().NewProgressionEvent(Platform::ProgressionStatus::Fail, aWorldName, aLevelName, aMark,
                                                            ScoreOf(aScore));
}

} // namespace Kelmont::Analytics
