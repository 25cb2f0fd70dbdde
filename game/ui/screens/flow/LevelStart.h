#pragma once
#include <functional>
#include <string>

namespace Vexmire {

class LevelManager;

/// What one caller of the level start does differently: the lobby's classic and seasonal starts,
/// and the screens that continue or restart a level, share one chain and state only this.
struct LevelStartRecord {
    std::string sender = "LevelStart"; // names the caller in the log
    std::string sceneName;             // the level to load; a plain name of a scene under "Scenes/"
    /// Preferences key of the hero's kit; empty: the scene name followed by "_slot_0".
    std::string saveKey;
    /// A spawn point that overrides the one the save names (a developer's start); empty: the save's.
    std::string spawnPoint;
    /// Unscaled seconds from the level in to the hero's kit restored.
    float restoreDelay = 0.5f;
    /// Whether the cover waits for the player's tap at its prompt (a developer's start does not,
    /// and its cover is up at once).
    bool waitForTap = true;
    /// Analytics progression start: the two ids made from the level's preset index; an empty
    /// first id sends none.
    std::function<std::string(int aLastIndex)> progression01 = [](int) { return std::string("chapter_1"); };
    std::function<std::string(int aLastIndex)> progression02 = [](int aLastIndex) { return "level_" + std::to_string(aLastIndex + 1); };
    /// Whether the stage banner shows its level number after the HUD (not in the hard mode).
    bool showStage = true;
    /// Seconds in which the cover closes; below 0 its own time (0.5 s).
    float coverCloseSeconds = -1.0f;
    /// Whether the closed cover shows the loading tip (a screen's continue leaves it as it is).
    bool showTip = true;
    /// A start from a screen over a frozen level: under the closed cover the time scale rises back
    /// to 1, and once the level is unloaded the 2D camera follow is reset.
    bool fromFrozenLevel = false;
    /// Under the closed cover the software cursor hides first; with the HUD both cursors show
    /// again (a restart).
    bool restartsCursors = false;
    /// The full waits of a start from a screen: 0.25 s after the kit is restored, the look of play
    /// blended in with the prompt, 0.75 s after the tap, 0.75 s from the open cover to the HUD
    /// (with the level's challenges registered) and the challenge bar 4 s after the stage banner.
    bool fullWaits = false;
    /// Runs under the closed cover, before the scene is replaced (the caller hides its screen).
    std::function<void()> onCovered;
    /// Runs once the game state is Gameplay; also when the start failed, with false.
    std::function<void(bool aStarted)> onDone;
};

/// The chain from a screen into a level, under the transition cover: the cover closes; under it
/// the caller's screen goes, the letterbox and blur hide, the picture and the preloader show and,
/// 0.25 s (game time) later, the scene replaces the current one. Once the level is in, the hero's
/// save is loaded (the starting kit when none is stored) and he enters at its spawn point; after
/// `restoreDelay` (unscaled) the save is read into the first player when one exists and the
/// run's cash is set; the preloader gives way to the tap-to-start prompt. At the player's tap the
/// prompt and the picture go, the progression start is sent, every sound comes back, the cover
/// opens, the state becomes Gameplay and the music resumes; the HUD, health bars, flying things,
/// dialogue and touch controls show and the run's record restarts; 0.5 s later the stage banner
/// shows the level number (when `showStage`).
class LevelStart {
public:
    static constexpr float LoadDelay = 0.25f;        // game seconds from the covered screen to the load
    static constexpr float SoundsFadeTime = 0.5f;    // seconds in which every sound comes back
    static constexpr float StageBannerDelay = 0.5f;  // unscaled seconds from the HUD to the stage banner
    static constexpr float KitToPromptDelay = 0.25f; // with `fullWaits`: from the kit to the prompt
    static constexpr float TapToPlayDelay = 0.75f;   // with `fullWaits`: from the tap to play
    static constexpr float PlayToHudDelay = 0.75f;   // with `fullWaits`: from play to the HUD
    static constexpr float ChallengeBarDelay = 4.0f; // with `fullWaits`: from the stage banner to the challenge bar

    /// Starts the chain; false (and a warning naming the record's sender) when a start runs
    /// already, no level manager is given or the scene is not a plain name of a scene file.
    static bool Run(LevelManager* aLevelManager, LevelStartRecord aRecord);
    /// True from a `Run` until its level is shown.
    [[nodiscard]] static bool IsRunning();
    /// Whether the name is a plain scene name (letters, digits, '_' and '-').
    [[nodiscard]] static bool IsPlainName(const std::string& aName);
    /// Forgets a chain cut short (tests; the game never does).
    static void Reset();
};

} // namespace Vexmire
