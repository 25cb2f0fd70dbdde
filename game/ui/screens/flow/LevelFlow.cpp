/*
 * Runs the chains that freeze a level, resume it, or leave it for the lobby or another level. A
 * chain makes its immediate calls through FlowSteps, then leaves the rest to a ScreenHandOver tied
 * to the record's owner, to a callback of the cover or level manager, or to a delayed task. Later
 * parts capture copies, since the caller's record may be gone by then. Order matters around the
 * time scale: a frozen level stands at 0, and the scene switch on the way to the lobby counts game
 * time. The one state kept between calls is the frame of the last Resume.
 */
#include "game/ui/screens/flow/LevelFlow.h"

#include <utility>

#include "framework/ads/AdWrapper.h"
#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "framework/tasks/KelTaskManager.h"
#include "game/core/boot/Game.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/base/ScreenHandOver.h"
#include "game/ui/hud/TransitionController.h"
#include "game/ui/menus/AchievementsController.h"
#include "game/ui/menus/lobby/LobbyController.h"
#include "game/ui/menus/settings/SettingsController.h"
#include "game/ui/screens/flow/FlowSteps.h"
#include "game/ui/screens/flow/LevelStart.h"
#include "platform/core/Time.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelEngine;
using Kelmont::Tweening::KelEase;

namespace {

// Shared by Resume, LastResumeFrame and Reset; -1 cannot match a real frame count.
int64_t& ResumeFrame() {
    static int64_t frame = -1;
    return frame;
}

LevelManager* Levels() {
    const Game* game = Game::Current();
    return game != nullptr ? game->levelManager.Get() : nullptr;
}

// The line is marked before the callback runs, so steps the callback records come after it in the
// trace. A record without the callback adds no line.
void HideScreen(const LevelFlowRecord& aRecord) {
    if (aRecord.hideScreen) {
        FlowSteps::Mark("Hide " + aRecord.sender);
        aRecord.hideScreen();
    }
}

void ShowScreen(const LevelFlowRecord& aRecord) {
    if (aRecord.showScreen) {
        FlowSteps::Mark("Show " + aRecord.sender);
        aRecord.showScreen();
    }
}

// The look, time and mixer of a frozen level: steps 6 to 9 of the level-end freeze (with the
// music, the stopwatch and the HUD layers before them in each form's own order).
void FreezeLookAndTime() {
    // Shared by both freezes and the hard-mode change. Time stops last, and from here on a wait in
    // game time would not end until the scale is raised again.
    FlowSteps::UiSoundsOnly();
    FlowSteps::Touch(false);
    FlowSteps::Lut(LutId::Tawnmere, 1.0f, LevelFlow::BlendTime);
    FlowSteps::TimeScale(0.0f);
}

// The level-end freeze up to the time scale, without the gamepad cursor when aGamepad is false.
void FreezeLevelEndTo(bool aGamepad) {
    // The run is over, so the stopwatch stops for good here, while FreezePause only pauses it for
    // Resume to continue.
    FlowSteps::Stopwatch("Stop");
    FlowSteps::Music("Pause");
    if (aGamepad)
        FlowSteps::GamepadCursor(true);
    FlowSteps::FlyingThings(false);
    FlowSteps::Dialogue(false);
    FlowSteps::FlyingLabels(false);
    FlowSteps::Hud(false);
    FlowSteps::HealthBars(false);
    FreezeLookAndTime();
}

// Leave to lobby, once "Intro" is in: the lobby's look, then the lobby itself.
void LobbyIn() {
    // Two waits of 0.5 s: the look is laid under the cover at 0.5 s, and the lobby opens at 1.0 s.
    // The blur and the letterbox are thus set up before the cover goes.
    Kelmont::Tasks::KelTaskManager::Do(false)
        .Delay(LevelFlow::LobbyWait)
        .InstantTask([] {
            if (TransitionController* cover = FlowSteps::Cover()) {
                cover->ShowPreloader(false).ShowPicture(false);
                FlowSteps::Mark("Cover.Preloader off, Picture off");
            }
            FlowSteps::BlurDefault();
            FlowSteps::Lut(LutId::Ombrin, 1.0f, 0.5f);
            FlowSteps::Letterbox(0.0f, LevelFlow::FrozenLetterbox, LevelFlow::BlendTime, KelEase::InSine);
        })
        .Delay(LevelFlow::LobbyWait)
        .InstantTask([] {
            FlowSteps::Music("PlayMainTheme");
            if (TransitionController* cover = FlowSteps::Cover()) {
                cover->Hide();
                FlowSteps::Mark("Cover.Hide");
            }
            // The state changes before the lobby shows, so code that runs on its Show already
            // finds the state Lobby.
            FlowSteps::State(GameState::Lobby);
            if (Menu* menu = KelEngine::Get<Menu>()) {
                if (auto* lobby = menu->Get<LobbyController>()) {
                    lobby->Show();
                    FlowSteps::Mark("Lobby.Show");
                }
            }
            FlowSteps::Cursor(true);
            FlowSteps::GamepadCursor(true);
        })
        .SetUpdate(true);
}

// Leave to lobby under the closed cover.
void LeaveCovered(bool aGamepadWithCursor) {
    // The gamepad cursor is hidden here for the chapter final only; on the ordinary way
    // LeaveToLobby has already hidden it.
    FlowSteps::Cursor(false);
    if (aGamepadWithCursor)
        FlowSteps::GamepadCursor(false);
    if (TransitionController* cover = FlowSteps::Cover()) {
        cover->ShowTip(false).ShowPicture(true).ShowPreloader(true);
        FlowSteps::Mark("Cover.Tip off, Picture, Preloader");
    }
    FlowSteps::LetterboxOff();
    FlowSteps::BlurOff();
    // Must come before the delayed call below: that delay counts game time and would never run out
    // at the frozen scale of 0.
    FlowSteps::TimeScale(1.0f);
    LevelManager* levels = Levels();
    if (levels == nullptr) {
        // Without a manager no scene load will report back, so the lobby chain is started
        // directly.
        K::Warning("No level manager to load the menu scene; the lobby opens over the level.", "LevelFlow");
        LobbyIn();
        return;
    }
    // Both callbacks are set before the switch is requested. The camera is reset once the level is
    // out, and the lobby chain starts once the menu scene is in.
    levels->OnUnloaded([] { FlowSteps::ResetCameraFollow(); }).OnLoaded([] { LobbyIn(); });
    // The reference is checked again when the delay ends, so a manager destroyed in the meantime
    // is not called.
    Platform::Ref<LevelManager> manager(levels);
    // Game time: it stretches while the time scale rises back to 1.
    Kelmont::KelDelayed::Call(LevelFlow::HandOverDelay, [manager] {
        if (LevelManager* current = manager.Get()) {
            current->UnloadCurrentAndLoad(LevelFlow::MenuScene);
            FlowSteps::Mark(std::string("Levels.UnloadCurrentAndLoad ") + LevelFlow::MenuScene);
        }
    });
}

// The start record of Continue and Restart: the level start of the lobby with the full waits, no
// tip, the time scale back to 1 under the cover and the camera reset.
LevelStartRecord FromScreen(const LevelFlowRecord& aRecord, const std::string& aSceneName) {
    // Continue and Restart both begin from this record and then change the fields in which they
    // differ.
    LevelStartRecord start;
    start.sender = aRecord.sender;
    start.sceneName = aSceneName;
    start.restoreDelay = 0.25f;
    start.showTip = false;
    start.fromFrozenLevel = true;
    start.fullWaits = true;
    return start;
}

// A refused start leaves the frozen screen for the lobby rather than waiting for ever.
void StartOrLeave(const LevelFlowRecord& aRecord, LevelStartRecord aStart) {
    // Copied first because aStart is moved into Run, and the warning below still needs the name.
    const std::string scene = aStart.sceneName;
    if (LevelStart::Run(Levels(), std::move(aStart)))
        return;
    K::Warning("`" + scene + "` cannot start; back to the lobby.", aRecord.sender);
    // A fresh record with just the sender and the owner: it has no hideScreen, so no screen is
    // hidden on this way out, and the music is not stopped as it is for the chapter final. Keeping
    // the owner means the hand-over is still dropped when the screen is gone.
    LevelFlowRecord leave;
    leave.sender = aRecord.sender;
    leave.owner = aRecord.owner;
    LevelFlow::LeaveToLobby(leave);
}

// The sub-screen visit: the screen hides; 0.25 s later the sub-screen opens with the screen's
// `Show` as its one-shot close callback (the screen shows again at once without one).
template <class TSubScreen>
void Visit(const LevelFlowRecord& aRecord, const char* aName) {
    HideScreen(aRecord);
    // A copy, because the hand-over runs after this call has returned and aRecord is only a
    // reference.
    LevelFlowRecord record = aRecord;
    ScreenHandOver::After(aRecord.owner, [record, aName] {
        Menu* menu = KelEngine::Get<Menu>();
        auto* subScreen = menu != nullptr ? menu->Get<TSubScreen>() : nullptr;
        // The screen is already hidden at this point, so it must come back or the player would be
        // left without one.
        if (subScreen == nullptr) {
            ShowScreen(record);
            return;
        }
        // The callback is set before Show, so that closing the sub-screen finds its way back to
        // the hidden screen.
        subScreen->OnClose([record] { ShowScreen(record); }).Show();
        FlowSteps::Mark(std::string(aName) + ".Show");
    });
}

} // namespace

// Time is already at 0 when the hand-over is queued, so the screen's opening relies on the
// hand-over's unscaled wait.
void LevelFlow::FreezeLevelEnd(const LevelFlowRecord& aRecord) {
    K::Log("The level is over; it freezes under the screen", aRecord.sender);
    FreezeLevelEndTo(true);
    FlowSteps::State(GameState::Debriefing);
    FlowSteps::Blur(FrozenBlur);
    FlowSteps::Letterbox(0.0f, FrozenLetterbox, BlendTime, KelEase::InSine);
    LevelFlowRecord record = aRecord;
    ScreenHandOver::After(aRecord.owner, [record] {
        FlowSteps::HandCursor();
        ShowScreen(record);
    });
}

// Unlike the level-end form it leaves the flying labels alone and shows the gamepad cursor only
// with the screen, if the record asks for it.
void LevelFlow::FreezePause(const LevelFlowRecord& aRecord) {
    FlowSteps::Hud(false);
    FlowSteps::HealthBars(false);
    FlowSteps::Stopwatch("Pause");
    FlowSteps::Music("Pause");
    FlowSteps::FlyingThings(false);
    FlowSteps::Dialogue(false);
    FreezeLookAndTime();
    FlowSteps::State(GameState::Pause);
    FlowSteps::Blur(FrozenBlur);
    FlowSteps::Letterbox(0.0f, FrozenLetterbox, BlendTime, KelEase::InSine);
    LevelFlowRecord record = aRecord;
    ScreenHandOver::After(aRecord.owner, [record] {
        if (record.freezeShowsGamepadCursor)
            FlowSteps::GamepadCursor(true);
        FlowSteps::HandCursor();
        ShowScreen(record);
    });
}

void LevelFlow::FreezeHardModeChange(const LevelFlowRecord& aRecord, std::function<void()> aClosed) {
    (void)aRecord;
    // State and blur stay as they were. The letterbox goes to 1 rather than 0.4, so the level is
    // fully covered when aClosed runs; without letterbox bars aClosed runs at once.
    FreezeLevelEndTo(false);
    FlowSteps::Letterbox(0.0f, 1.0f, BlendTime, KelEase::InSine, std::move(aClosed));
}

void LevelFlow::Resume(const LevelFlowRecord& aRecord) {
    // Noted before anything else, so code reached by the steps below can already see that play
    // resumed in this frame.
    ResumeFrame() = Platform::Time::FrameCount();
    HideScreen(aRecord);
    FlowSteps::Stopwatch("Resume");
    FlowSteps::LutToPlay();
    if (aRecord.resumeInitializesTouch)
        FlowSteps::InitializeTouch();
    FlowSteps::FlyingThings(true);
    FlowSteps::Dialogue(true);
    if (aRecord.resumeHidesGamepadCursor)
        FlowSteps::GamepadCursor(false);
    // Time runs again before the state says Gameplay, while the HUD, the touch controls and the
    // sounds follow only after the hand-over.
    FlowSteps::TimeScale(1.0f);
    FlowSteps::State(GameState::Gameplay);
    FlowSteps::BlurOff();
    // Starts at 0.4, where the freeze left the bars, so they open without a jump.
    FlowSteps::Letterbox(FrozenLetterbox, 0.0f, BlendTime, KelEase::OutSine);
    // The wait equals the 0.25 s letterbox blend, so the HUD returns about when the bars are open.
    // If the owner is gone by then, this part is dropped.
    ScreenHandOver::After(aRecord.owner, [] {
        FlowSteps::AllSounds();
        FlowSteps::Music("Resume");
        FlowSteps::Hud(true);
        FlowSteps::HealthBars(true);
        FlowSteps::Touch(true);
    });
}

void LevelFlow::InterstitialGate(const std::string& aPlacement, std::function<void()> aAction) {
    // The wrapper is asked first, and its interstitial is fetched only when it is ready.
    Kelmont::Ads::IAdInterstitial* interstitial = Kelmont::Ads::AdWrapper::IsReady() ? Kelmont::Ads::AdWrapper::Interstitial() : nullptr;
    if (interstitial != nullptr && interstitial->IsReady()) {
        // Old callbacks are cleared first, so an action left from an earlier showing does not run
        // along with this one.
        interstitial->ClearCallbacks().OnClosed(std::move(aAction)).Show(aPlacement);
        FlowSteps::Mark("Interstitial.Show " + aPlacement);
        return;
    }
    FlowSteps::Mark("Interstitial.NotReady " + aPlacement);
    // With no advertisement to wait for, the action runs before this call returns; callers must
    // allow for both timings.
    if (aAction)
        aAction();
}

void LevelFlow::AdvertisementPause(const std::function<void(std::function<void()> aClosed)>& aShow, std::function<void()> aNext) {
    // Sets the engine's scale directly instead of through FlowSteps::TimeScale, hence the
    // different trace line.
    Platform::Time::SetTimeScale(0.0f);
    FlowSteps::Mark("Time.SetTimeScale 0");
    FlowSteps::Music("Pause");
    // Owns aNext, so it stays usable after this function returns. Until aShow's side calls it,
    // time stays at 0 and the music paused. Time and music are back before next runs.
    auto closed = [next = std::move(aNext)] {
        Platform::Time::SetTimeScale(1.0f);
        FlowSteps::Mark("Time.SetTimeScale 1");
        FlowSteps::Music("Resume");
        if (next)
            next();
    };
    // Without a way to show the advertisement, the pause is undone at once and the chain goes on.
    if (aShow)
        aShow(closed);
    else
        closed();
}

void LevelFlow::SettingsVisit(const LevelFlowRecord& aRecord) { Visit<SettingsController>(aRecord, "Settings"); }

void LevelFlow::AchievementsVisit(const LevelFlowRecord& aRecord) { Visit<AchievementsController>(aRecord, "Achievements"); }

void LevelFlow::LeaveToLobby(const LevelFlowRecord& aRecord) {
    HideScreen(aRecord);
    // Copied out of the record so that the later callbacks capture just this flag.
    const bool chapterFinal = aRecord.leaveStopsMusic;
    if (chapterFinal)
        FlowSteps::Music("Stop");
    else
        FlowSteps::GamepadCursor(false);
    K::Log("The level is left for the lobby", aRecord.sender);
    ScreenHandOver::After(aRecord.owner, [chapterFinal] {
        TransitionController* cover = FlowSteps::Cover();
        // With no cover there is no completion to wait for, so the chain goes on uncovered and
        // still reaches the lobby.
        if (cover == nullptr) {
            LeaveCovered(chapterFinal);
            return;
        }
        // The cover must be closed before LeaveCovered changes the look and the scene; hence its
        // completion starts that part.
        cover->OnShowComplete([chapterFinal] { LeaveCovered(chapterFinal); }).Show();
        FlowSteps::Mark("Cover.Show");
    });
}

void LevelFlow::Continue(const LevelFlowRecord& aRecord, const std::string& aSceneName, bool aHardMode) {
    // Set before the start is tried. If the start is refused, the state stays Loading until the
    // lobby chain sets Lobby.
    FlowSteps::State(GameState::Loading);
    LevelStartRecord start = FromScreen(aRecord, aSceneName);
    if (aHardMode) {
        start.coverCloseSeconds = 0.0f; // the letterbox covers the screen already
        start.progression01 = [](int) { return std::string("hard_mode"); };
        // Counts from the eleventh index up: aLastIndex 11 gives "survival_1" and 14 gives
        // "survival_4".
        start.progression02 = [](int aLastIndex) { return "survival_" + std::to_string(aLastIndex - 10); };
        start.showStage = false;
    }
    StartOrLeave(aRecord, std::move(start));
}

void LevelFlow::Restart(const LevelFlowRecord& aRecord) {
    LevelManager* levels = Levels();
    // The scene to replay is the manager's last one; without a manager the name is empty.
    LevelStartRecord start = FromScreen(aRecord, levels != nullptr ? levels->LastScene() : std::string());
    start.restartsCursors = true;
    StartOrLeave(aRecord, std::move(start));
}

int64_t LevelFlow::LastResumeFrame() { return ResumeFrame(); }

// Puts back the starting value, so one test's Resume does not show in the next.
void LevelFlow::Reset() { ResumeFrame() = -1; }

} // namespace Vexmire
