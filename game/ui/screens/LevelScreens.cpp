// The named handlers of the level-end and pause screens and the chains each one starts.
#include "framework/core/KelEngine.h"
#include "game/core/boot/Game.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/input/InputService.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "game/ui/screens/ChapterFinalController.h"
#include "game/ui/screens/DebriefingController.h"
#include "game/ui/screens/HardModeDebriefingController.h"
#include "game/ui/screens/HardModeFinalController.h"
#include "game/ui/screens/HardModePauseController.h"
#include "game/ui/screens/PauseController.h"
#include "game/ui/screens/flow/FlowSteps.h"
#include "platform/input/InputPlayer.h"

namespace Vexmire {

using Kelmont::KelEngine;

// Each lookup yields null when the one before it did, so the single return can test the whole
// chain. The answer is false outside the Pause state or while any link is missing, and the button
// is read last, after its player and config are known to exist.
bool MenuPressedInPause() {
    Service* service = KelEngine::Get<Service>();
    const auto* states = service != nullptr ? service->Get<GameStateService>() : nullptr;
    const auto* inputs = service != nullptr ? service->Get<InputService>() : nullptr;
    Platform::InputPlayer* raw = inputs != nullptr ? inputs->Raw() : nullptr;
    const Game* game = Game::Current();
    return states != nullptr && states->State() == GameState::Pause && raw != nullptr && game != nullptr && game->config &&
           raw->GetButtonDown(game->config->menu);
}

// ---- DebriefingController

void DebriefingController::NextLevel(const std::string& aSceneName) {
    // Stored before the freeze because DoContinue reads it much later, after a click and the gate.
    // A second NextLevel overwrites it, and the last name wins.
    _nextSceneName = aSceneName;
    ++_nextLevelCalls;
    FlowSteps::Mark("Remember " + aSceneName);
    LevelFlow::FreezeLevelEnd(Record());
}

void DebriefingController::ContinueHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    // Hide takes the click handlers off before the gate starts, so a second click cannot start a
    // second gate.
    Hide();
    FlowSteps::Mark("Hide " + Sender());
    FlowSteps::GamepadCursor(false);
    // The scene name is not captured: DoContinue reads the member when the gate calls back.
    LevelFlow::InterstitialGate(LevelFlow::ContinuePlace, [this] { DoContinue(); });
}

void DebriefingController::RestartHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    Hide();
    FlowSteps::Mark("Hide " + Sender());
    FlowSteps::GamepadCursor(false);
    LevelFlow::InterstitialGate(LevelFlow::RestartPlace, [this] { DoRestart(); });
}

void DebriefingController::ToMenuHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    // No Hide here, unlike Continue and Restart; the chain receives this screen's hide function in
    // the record instead.
    LevelFlow::LeaveToLobby(Record());
}

void DebriefingController::SettingsHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    // The record carries both Hide and Show, which lets the chain put this screen away and bring
    // it back after the visit.
    LevelFlow::SettingsVisit(Record());
}

void DebriefingController::AchievementsHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    LevelFlow::AchievementsVisit(Record());
}

// The last argument picks the classic form of Continue; HardModeDebriefingController passes true.
void DebriefingController::DoContinue() { LevelFlow::Continue(Record(), _nextSceneName, false); }

void DebriefingController::DoRestart() { LevelFlow::Restart(Record()); }

void DebriefingController::Clicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) {
    switch (aButton) {
    case LevelScreenButton::Continue: ContinueHandler(aTrigger); break;
    case LevelScreenButton::Restart: RestartHandler(aTrigger); break;
    case LevelScreenButton::Exit: ToMenuHandler(aTrigger); break;
    case LevelScreenButton::Settings: SettingsHandler(aTrigger); break;
    case LevelScreenButton::Achievements: AchievementsHandler(aTrigger); break;
    // Close is listed rather than left to a default, so a compiler that checks enum switches can
    // point out a button added later.
    case LevelScreenButton::Close: break;
    }
}

// ---- ChapterFinalController

void ChapterFinalController::Complete() {
    ++_completeCalls;
    LevelFlow::FreezeLevelEnd(Record());
}

void ChapterFinalController::ToMenuHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    // Record builds a new value on each call, so the music flag affects this departure alone. It
    // has to be set before the record is handed over.
    LevelFlowRecord record = Record();
    record.leaveStopsMusic = true;
    LevelFlow::LeaveToLobby(record);
}

void ChapterFinalController::Clicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) {
    if (aButton == LevelScreenButton::Exit)
        ToMenuHandler(aTrigger);
}

// ---- HardModeDebriefingController

void HardModeDebriefingController::NextLevel(const std::string& aSceneName) {
    _nextSceneName = aSceneName;
    ++_nextLevelCalls;
    FlowSteps::Mark("Remember " + aSceneName);
    // The letterbox closes over time and the controller may go meanwhile. The weak pointer detects
    // that without keeping the controller alive; it needs the controller to be owned by a
    // shared_ptr, otherwise it is empty and the gate is never reached.
    std::weak_ptr<Kelmont::ISystem> self = weak_from_this();
    LevelFlow::FreezeHardModeChange(Record(), [this, self] {
        // Tested before this is used: with the controller gone, the change ends here.
        if (self.lock())
            LevelFlow::InterstitialGate(LevelFlow::ContinuePlace, [this] { DoContinue(); });
    });
}

void HardModeDebriefingController::ContinueHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    // The same gate and place that NextLevel reaches without a click. Unlike the classic Continue,
    // neither the screen nor the gamepad cursor is hidden first.
    LevelFlow::InterstitialGate(LevelFlow::ContinuePlace, [this] { DoContinue(); });
}

void HardModeDebriefingController::QuitHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    LevelFlow::LeaveToLobby(Record());
}

void HardModeDebriefingController::SettingsHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    LevelFlow::SettingsVisit(Record());
}

void HardModeDebriefingController::AchievementsHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    LevelFlow::AchievementsVisit(Record());
}

void HardModeDebriefingController::DoContinue() { LevelFlow::Continue(Record(), _nextSceneName, true); }

void HardModeDebriefingController::Clicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) {
    switch (aButton) {
    case LevelScreenButton::Continue: ContinueHandler(aTrigger); break;
    case LevelScreenButton::Exit: QuitHandler(aTrigger); break;
    case LevelScreenButton::Settings: SettingsHandler(aTrigger); break;
    case LevelScreenButton::Achievements: AchievementsHandler(aTrigger); break;
    // Restart and Close end here, as the hard mode's level change has no action for them.
    default: break;
    }
}

// ---- HardModeFinalController

void HardModeFinalController::Complete() {
    ++_completeCalls;
    // The record names this controller, not the view it shares with HardModeDebriefingController,
    // so the chain hides and shows the right owner.
    LevelFlow::FreezeLevelEnd(Record());
}

// No next scene is remembered here, so "continue" skips the gate and takes the same way out as
// Quit does on the level-change screen.
void HardModeFinalController::ContinueHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    LevelFlow::LeaveToLobby(Record());
}

// The shared view may also carry exit, settings and achievements buttons; clicks on them do
// nothing on this screen.
void HardModeFinalController::Clicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) {
    if (aButton == LevelScreenButton::Continue)
        ContinueHandler(aTrigger);
}

// ---- PauseController

void PauseController::RestartHandler(UIButtonTrigger* aButton) {
    (void)aButton;
    // Hiding first detaches the buttons, so one click leads to one gate and one restart.
    Hide();
    FlowSteps::Mark("Hide " + Sender());
    FlowSteps::GamepadCursor(false);
    // The pause restart passes its own place to the gate, distinct from the debriefing's
    // RestartPlace, though both end in the same Restart chain.
    LevelFlow::InterstitialGate(LevelFlow::PauseRestartPlace, [this] { DoRestart(); });
}

void PauseController::DoRestart() { LevelFlow::Restart(Record()); }

// Acts on Restart alone; any other button passed in is ignored.
void PauseController::OtherClicked(LevelScreenButton aButton, UIButtonTrigger* aTrigger) {
    if (aButton == LevelScreenButton::Restart)
        RestartHandler(aTrigger);
}

} // namespace Vexmire
