#pragma once
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Analytics {

/// The game's events, sent by their names.
enum class AnalystId { FirstLaunch = 0, LevelStarted = 1, LevelCompleted = 2, LevelFailed = 3, Achievement = 4 };

/// The one entry point of analytics. The scene places one on an object; when it starts it starts
/// the analytics service. Every operation the game calls is static.
class Analyst : public Platform::SceneComponent {
public:
    /// Preference key of the first-launch flag: 0 until the first-launch event was sent, then 1.
    static constexpr const char* FirstLaunchKey = "first_launch";

    /// On the first launch (flag 0) sets the flag and tracks FirstLaunch; otherwise nothing.
    static void GameStarted();
    /// Sends an event by its name.
    static void Track(AnalystId aId);

    void OnStart() override;
    static void Describe(Platform::TypeBuilder<Analyst>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Kelmont::Analytics
