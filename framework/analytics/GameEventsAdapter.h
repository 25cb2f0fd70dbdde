#pragma once
#include <memory>

#include "framework/analytics/AnalyticsTypes.h"
#include "platform/services/GameAnalytics.h"

namespace Kelmont::Analytics {

/// Turns events into design events of the game-analytics service ("Name" or "Name:pair:pair", each
/// pair its name followed by its value), reports progression and sets custom dimensions "1" to "3".
/// On the iPhone platform it first asks for tracking authorisation and stays not ready until the
/// answer, which it passes on to the ads as the user's consent.
class GameEventsAdapter : public IAdapter, public ITracker, public IUserProperty, public IProgression {
public:
    static constexpr const char* kSender = "[GameEventsAdapter]";

    [[nodiscard]] AdapterId Id() const override { return AdapterId::GameEvents; }
    [[nodiscard]] bool IsReady() const override { return _isReady; }
    [[nodiscard]] int64_t SessionId() const override;
    [[nodiscard]] std::string DeviceId() const override { return "<Undefined>"; }
    void Initialize() override;

    void Track(const EventId& aId) override;
    void Track(const EventId& aId, const std::string& aName, const KText& aValue) override;
    void Track(const EventId& aId, const PropertyList& aProperties) override;
    void SetUserProperty(const std::string& aKey, const std::string& aValue) override;
    void ProgressionLevelStarted(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark) override;
    void ProgressionLevelCompleted(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark,
                                   int32_t aScore) override;
    void ProgressionLevelFailed(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark,
                                int32_t aScore) override;

    /// The tracking-authorisation answer: ready whatever it is; consent for not determined and authorized.
    void AuthorizationAnswered(Platform::TrackingAuthorization aAnswer);
    /// The design-event id of an event with properties.
    [[nodiscard]] static std::string DesignId(const EventId& aId, const PropertyList& aProperties);

private:
    void InitializeService();

    bool _isReady = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); // an answer after the adapter is gone is ignored
};

} // namespace Kelmont::Analytics
