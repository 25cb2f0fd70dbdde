#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/ISystem.h"

namespace Vexmire {

/// What one user of the level-flow chains does differently from the chain as told; every screen
/// (debriefing, chapter final, the hard-mode screens, the pause screens, the HUD's reward screen)
/// starts a chain with its own record. The defaults are the chains as told.
struct LevelFlowRecord {
    std::string sender = "LevelFlow"; // names the screen in the log and in the trace
    /// The screen that starts the chain: its hand-overs are dropped when it is gone.
    std::weak_ptr<Kelmont::ISystem> owner;
    /// Hides the screen (Resume, Leave to lobby, Sub-screen visit).
    std::function<void()> hideScreen;
    /// Opens the screen once frozen (both freezes), or again after a sub-screen closed.
    std::function<void()> showScreen;

    /// Freeze, pause form: the gamepad cursor shows with the screen (not for the reward screen).
    bool freezeShowsGamepadCursor = true;
    /// Resume: the touch controls are set up again and the gamepad cursor hides (not for the
    /// reward screen).
    bool resumeInitializesTouch = true;
    bool resumeHidesGamepadCursor = true;
    /// Leave to lobby: the handler hides the gamepad cursor; the chapter final stops the music
    /// instead and hides the gamepad cursor with the software cursor under the cover.
    bool leaveStopsMusic = false;
};

/// The fixed chains that move the game between play, a frozen screen over the level, the next
/// level, a restart and the lobby. Every delay is unscaled, except the 0.25 s from the covered
/// screen to the scene switch, which is game time (it stretches while the time scale rises
/// back to 1). Every service call lands in `FlowTrace` while it records.
class LevelFlow {
public:
    static constexpr float HandOverDelay = 0.25f;  // unscaled, from a freeze or a handler to the next step
    static constexpr float BlendTime = 0.25f;      // unscaled: look-up, blur and letterbox blends
    static constexpr float SoundsFadeTime = 0.5f;  // audio mixer snapshots
    static constexpr float FrozenLetterbox = 0.4f; // the letterbox over a frozen screen
    static constexpr float FrozenBlur = 0.75f;     // the blur over a frozen screen
    static constexpr float LobbyWait = 0.5f;       // unscaled, the two waits after the menu scene is in
    static constexpr const char* MenuScene = "Intro";
    static constexpr const char* ContinuePlace = "debriefeing_continue";
    static constexpr const char* RestartPlace = "debriefing_restart";
    static constexpr const char* PauseRestartPlace = "pause_restart";

    /// Freeze, level-end form: stopwatch stopped, music paused, gamepad cursor shown, HUD layers
    /// hidden, UI sounds only, touch controls hidden, `Tawnmere` at 1, time scale to 0, state
    /// Debriefing, blur 0.75, letterbox 0 to 0.4; 0.25 s later the hand cursor and `showScreen`.
    static void FreezeLevelEnd(const LevelFlowRecord& aRecord);
    /// Freeze, pause form (the HUD's pause handler and its reward screen): HUD and health bars
    /// hidden, stopwatch paused, music paused, flying things and bubbles hidden, UI sounds only,
    /// touch controls hidden, `Tawnmere` at 1, time scale to 0, state Pause, blur, letterbox;
    /// 0.25 s later the gamepad cursor (when the record says so), the hand cursor and `showScreen`.
    static void FreezePause(const LevelFlowRecord& aRecord);
    /// Freeze, hard-mode level change: the level-end form without gamepad cursor, state change and
    /// blur; the letterbox closes over the whole screen and, when it has, aClosed runs.
    static void FreezeHardModeChange(const LevelFlowRecord& aRecord, std::function<void()> aClosed);
    /// Back to play from a pause screen.
    static void Resume(const LevelFlowRecord& aRecord);
    /// Runs aAction when the interstitial closes, when one is ready; otherwise at once.
    static void InterstitialGate(const std::string& aPlacement, std::function<void()> aAction);
    /// Around an advertisement over a revive screen: the engine's time scale is 0 and the music
    /// paused while aShow shows it; the closed callback aShow is given puts both back and runs aNext.
    static void AdvertisementPause(const std::function<void(std::function<void()> aClosed)>& aShow, std::function<void()> aNext);
    /// The screen hides; 0.25 s later the settings screen (or the achievements screen) opens
    /// and, when it closes, `showScreen` runs.
    static void SettingsVisit(const LevelFlowRecord& aRecord);
    static void AchievementsVisit(const LevelFlowRecord& aRecord);
    /// Out of the level under the cover into the menu scene, which ends with the lobby shown.
    static void LeaveToLobby(const LevelFlowRecord& aRecord);
    /// Into aSceneName under the cover: state Loading, the hero's kit from the save the exit wrote,
    /// the tap-to-start prompt, then play. The hard-mode form closes the cover at once, reports the
    /// survival progression and shows no stage banner.
    static void Continue(const LevelFlowRecord& aRecord, const std::string& aSceneName, bool aHardMode);
    /// The level being played again from its start save; the state stays as it is until play.
    static void Restart(const LevelFlowRecord& aRecord);

    /// The frame of the last Resume (-1 before any): the key press that closed a pause screen
    /// does not open it again in the same frame.
    [[nodiscard]] static int64_t LastResumeFrame();
    /// Forgets what the chains remember between calls (tests; the game never does).
    static void Reset();
};

} // namespace Vexmire
