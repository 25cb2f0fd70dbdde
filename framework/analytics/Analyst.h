#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/AnalystSettings.h"
#include "framework/analytics/AnalyticsTypes.h"
#include "framework/core/KelEvent.h"
#include "framework/log/KText.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Analytics {

/// The game's events, sent by their names.
enum class AnalystId { FirstLaunch = 0, LevelStarted = 1, LevelCompleted = 2, LevelFailed = 3, Achievement = 4 };

inline const Platform::EnumInfo& DescribeEnum(AnalystId) {
    static const auto info = Platform::EnumInfo::Make<AnalystId>("AnalystId", {
                                                                                  {"FirstLaunch", AnalystId::FirstLaunch},
                                                                                  {"LevelStarted", AnalystId::LevelStarted},
                                                                                  {"LevelCompleted", AnalystId::LevelCompleted},
                                                                                  {"LevelFailed", AnalystId::LevelFailed},
                                                                                  {"Achievement", AnalystId::Achievement},
                                                                              });
    return info;
}

/// The one entry point of analytics. The scene places one on an object; when it starts it registers
/// the two service adapters, initialises them and waits until each reports ready. Every operation
/// the game calls is static and fans out to the adapters that support it. Events tracked before
/// readiness are queued and replayed in order once ready; progression calls before then are dropped.
/// Main thread only.
class Analyst : public Platform::SceneComponent {
public:
    /// Preference key of the first-launch flag: 0 until the first-launch event was sent, then 1.
    static constexpr const char* FirstLaunchKey = "first_launch";
    static constexpr const char* SettingsPath = "Data/analyst_settings";

    /// Raised once, when every adapter has reported ready (after the queue's replay).
    KelEvent<> EventReady;

    /// On the first launch (flag 0) sets the flag and tracks FirstLaunch; otherwise nothing.
    static void GameStarted();

    static void LevelStarted() { Track(AnalystId::LevelStarted); }
    static void LevelCompleted() { Track(AnalystId::LevelCompleted); }
    static void LevelFailed() { Track(AnalystId::LevelFailed); }
    static void LevelStarted(int32_t aLevel) { Track(AnalystId::LevelStarted, "level", aLevel); }
    static void LevelCompleted(int32_t aLevel) { Track(AnalystId::LevelCompleted, "level", aLevel); }
    static void LevelFailed(int32_t aLevel) { Track(AnalystId::LevelFailed, "level", aLevel); }
    static void LevelCompleted(float aScore) { Track(AnalystId::LevelCompleted, "score", aScore); }
    static void LevelFailed(float aScore) { Track(AnalystId::LevelFailed, "score", aScore); }
    /// ("level", the level), ("score", the score), in that order.
    static void LevelCompleted(int32_t aLevel, float aScore) { Track(AnalystId::LevelCompleted, LevelAndScore(aLevel, aScore)); }
    static void LevelFailed(int32_t aLevel, float aScore) { Track(AnalystId::LevelFailed, LevelAndScore(aLevel, aScore)); }

    template <Platform::DescribedEnum E>
    static void Track(E aId) {
        TrackEvent(EventId::Of(aId));
    }
    /// One property; the value becomes text now, also when the event is queued.
    template <Platform::DescribedEnum E>
    static void Track(E aId, const std::string& aName, const KText& aValue) {
        TrackEvent(EventId::Of(aId), aName, aValue);
    }
    template <Platform::DescribedEnum E>
    static void Track(E aId, const PropertyList& aProperties) {
        TrackEvent(EventId::Of(aId), aProperties);
    }

    /// Forwarded to the progression adapters once ready; dropped before.
    static void ProgressionLevelStarted(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark);
    /// The same; a negative score reports none.
    static void ProgressionLevelCompleted(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark,
                                          int32_t aScore);
    static void Spent(const std::string& aItemName, int32_t aCost, const std::string& aCurrency);
    static void SetUserProperty(const std::string& aKey, const std::string& aValue);

    /// The first registered adapter of that id; none when there is none.
    [[nodiscard]] static IAdapter* GetAdapter(AdapterId aAdapterId);
    [[nodiscard]] static bool IsReady();
    [[nodiscard]] static const std::string& Version();
    /// The settings asset, loaded on first use; none (after an assertion) when it cannot be loaded.
    [[nodiscard]] static std::shared_ptr<AnalystSettings> Settings();
    /// The events waiting for readiness, oldest first.
    [[nodiscard]] static const std::vector<PendingItem>& Pending();

    /// Registers an adapter made elsewhere (tests); the facade object's start registers the game's two.
    static void Register(std::unique_ptr<IAdapter> aAdapter);
    /// Forgets every adapter, the queue, readiness and the settings (a fresh process's state).
    static void Reset();

    void OnStart() override;
    static void Describe(Platform::TypeBuilder<Analyst>& aType) { aType.Base<Platform::SceneComponent>(); }

private:
    static void TrackEvent(const EventId& aId);
    static void TrackEvent(const EventId& aId, const std::string& aName, const KText& aValue);
    static void TrackEvent(const EventId& aId, const PropertyList& aProperties);
    static void ReplayPending();
    [[nodiscard]] static PropertyList LevelAndScore(int32_t aLevel, float aScore);
    Platform::Routine WaitForAdapters();
};

} // namespace Kelmont::Analytics
