// The least pause and challenge-bar forms of the in-game HUD that the level-flow chains rely on:
// the pause handler (pause button and `menu` action) starting the pause form of the freeze, and
// the challenge bar hidden and shown again.
#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "game/core/boot/Game.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/input/InputService.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameModeService.h"
#include "game/core/states/GameStateService.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/ChallengeBarView.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/screens/HardModePauseController.h"
#include "game/ui/screens/PauseController.h"
#include "game/ui/screens/flow/LevelFlow.h"
#include "platform/core/Time.h"
#include "platform/input/InputPlayer.h"

namespace Vexmire {

using Kelmont::KelEngine;

IngameController& IngameController::RegisterChallenges() {
    if (IngameView* view = View(); view != nullptr && view->challengeBar.Get() != nullptr)
        view->challengeBar.Get()->Hide();
    return *this;
}

IngameController& IngameController::ShowChallenges(float aDelay) {
    // Shared by the immediate and the delayed path. The count goes up when the show runs, not when
    // it is requested, and also when the view has no challenge bar to show.
    auto show = [this] {
        ++_challengeBarShows;
        if (IngameView* view = View(); view != nullptr && view->challengeBar.Get() != nullptr)
            view->challengeBar.Get()->Show();
    };
    if (aDelay <= 0.0f) {
        show();
        return *this;
    }
    // The lambda `show` holds a raw `this`, so the delayed call runs it only if the weak reference
    // still finds the controller. A controller not owned by a shared_ptr gives an empty reference,
    // and its delayed show would never run.
    std::weak_ptr<Kelmont::ISystem> self = weak_from_this();
    Kelmont::KelDelayed::Call(aDelay, [self, show] {
        if (self.lock())
            show();
    })->SetUpdate(true);
    return *this;
}

void IngameController::PauseHandler() {
    Service* service = KelEngine::Get<Service>();
    const auto* states = service != nullptr ? service->Get<GameStateService>() : nullptr;
    if (states == nullptr || states->State() != GameState::Gameplay)
        return;
    const auto* modes = service->Get<GameModeService>();
    const GameMode mode = modes != nullptr ? modes->Mode() : GameMode::None;
    LevelFlowRecord record;
    // Without a mode service the mode is None: the freeze is still asked for, under the sender
    // name IngameController, but showScreen then opens nothing.
    record.sender = mode == GameMode::Classic    ? "PauseController"
                    : mode == GameMode::HardMode ? "HardModePauseController"
                                                 : "IngameController";
    record.owner = weak_from_this();
    // The mode is captured by value, so the screen opened later matches the mode at the press; the
    // menu is looked up only when this runs.
    record.showScreen = [mode] {
        Menu* menu = KelEngine::Get<Menu>();
        if (menu == nullptr)
            return;
        if (mode == GameMode::Classic) {
            if (auto* pause = menu->Get<PauseController>())
                pause->Show();
        } else if (mode == GameMode::HardMode) {
            if (auto* pause = menu->Get<HardModePauseController>())
                pause->Show();
        }
    };
    LevelFlow::FreezePause(record);
}

void IngameController::CheckPauseKey() {
    Service* service = KelEngine::Get<Service>();
    const auto* states = service != nullptr ? service->Get<GameStateService>() : nullptr;
    const auto* inputs = service != nullptr ? service->Get<InputService>() : nullptr;
    Platform::InputPlayer* raw = inputs != nullptr ? inputs->Raw() : nullptr;
    const Game* game = Game::Current();
    // If any of these is absent the key is ignored. PauseHandler checks the state again because
    // the button reaches it without passing this test.
    if (states == nullptr || raw == nullptr || game == nullptr || !game->config || states->State() != GameState::Gameplay)
        return;
    // The press that closed a pause screen this frame does not open it again.
    if (LevelFlow::LastResumeFrame() == Platform::Time::FrameCount())
        return;
    if (raw->GetButtonDown(game->config->menu))
        PauseHandler();
}

void IngameController::AddPauseHandlers() {
    IngameView* view = View();
    UIButtonTrigger* pause = view != nullptr ? view->btnPause.Get() : nullptr;
    // Zero means not subscribed, so a repeated call adds no second handler and one click pauses
    // once. The handler keeps a raw `this` and has to be removed before the controller goes.
    if (pause != nullptr && _pauseButtonHandler == 0)
        _pauseButtonHandler = pause->EventClick.Add([this](UIButtonTrigger*) { PauseHandler(); });
}

void IngameController::RemovePauseHandlers() {
    IngameView* view = View();
    if (UIButtonTrigger* pause = view != nullptr ? view->btnPause.Get() : nullptr)
        pause->EventClick.Remove(_pauseButtonHandler);
    // Cleared even when the view or button is gone, otherwise AddPauseHandlers would take the old
    // id for a live subscription and skip a new button.
    _pauseButtonHandler = 0;
}

} // namespace Vexmire
