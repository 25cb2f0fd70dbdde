#pragma once
#include <string>

namespace Vexmire {

/// The way out of a finished level while the level-end screens show nothing of their own: the
/// run's timer stops and the music pauses; the game enters the state Debriefing under the cover;
/// 0.25 s later (unscaled) the level is unloaded for the menu scene "Intro", and once that is in the
/// game enters the state Lobby, the cover opens and the lobby shows. A second call while one runs
/// is ignored. aSender names the screen in the log.
class LevelEnd {
public:
    static constexpr float HandOverDelay = 0.25f;     // seconds, unscaled, from the freeze to the unload
    static constexpr const char* MenuScene = "Intro"; // the scene the lobby stands on

    static void ToLobby(const std::string& aSender);
    /// True from a `ToLobby` until the lobby shows.
    [[nodiscard]] static bool IsRunning();
    /// Forgets a run cut short (tests; the game never does).
    static void Reset();
};

} // namespace Vexmire
