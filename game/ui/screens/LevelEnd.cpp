/*
 * Takes a finished level back to the lobby in two halves: ToLobby quiets the level and raises the
 * cover at once, then a delayed task has the level manager swap scenes and ends in LobbyIn. One
 * static flag spans both halves, set in ToLobby and cleared in LobbyIn or Reset. Services and
 * controllers are looked up afresh at each use, and a missing one only skips its own step.
 */
#include "game/ui/screens/LevelEnd.h"

#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "framework/tasks/KelTaskManager.h"
#include "game/core/boot/Game.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/HealthBarController.h"
#include "game/ui/hud/TransitionController.h"
#include "game/ui/menus/lobby/LobbyController.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelEngine;

namespace {

bool& Running() {
    static bool running = false;
    return running;
}

GameStateService* States() {
    Service* service = KelEngine::Get<Service>();
    return service != nullptr ? service->Get<GameStateService>() : nullptr;
}

TransitionController* Cover() {
    Menu* menu = KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<TransitionController>() : nullptr;
}

// The flag drops first, so whatever the state change or the lobby's Show sets off already sees
// IsRunning as false.
void LobbyIn() {
    Running() = false;
    if (GameStateService* states = States())
        states->Set(GameState::Lobby);
    if (TransitionController* cover = Cover())
        cover->Hide();
    if (Game* game = Game::Current(); game != nullptr && game->musicPlayer.Get() != nullptr)
        game->musicPlayer.Get()->PlayMainTheme();
    if (Menu* menu = KelEngine::Get<Menu>()) {
        if (auto* lobby = menu->Get<LobbyController>())
            lobby->Show();
    }
}

} // namespace

void LevelEnd::ToLobby(const std::string& aSender) {
    if (Running()) {
        K::Warning("[" + aSender + "] The level is already being left; this end is ignored.");
        return;
    }
    Running() = true;
    if (Service* service = KelEngine::Get<Service>()) {
        if (auto* track = service->Get<TrackService>())
            track->Timer().Stop();
    }
    Game* game = Game::Current();
    if (game != nullptr && game->musicPlayer.Get() != nullptr)
        game->musicPlayer.Get()->Pause();
    if (GameStateService* states = States())
        states->Set(GameState::Debriefing);
    if (TransitionController* cover = Cover())
        cover->ShowImmediately();
    if (Menu* menu = KelEngine::Get<Menu>()) {
        if (auto* healthBars = menu->Get<HealthBarController>())
            healthBars->Hide();
    }
    K::Log("The level is over; back to the lobby", aSender);
    Kelmont::Tasks::KelTaskManager::Do(false)
        .Delay(HandOverDelay)
        .InstantTask([] {
            // Looked up again here because the Game of 0.25 s earlier may be gone or replaced by
            // now.
            LevelManager* levels = Game::Current() != nullptr ? Game::Current()->levelManager.Get() : nullptr;
            // Without this way out the flag would stay set and later ToLobby calls would be
            // ignored until a Reset.
            if (levels == nullptr || levels->IsBusy()) {
                K::Warning("[LevelEnd] No level manager free to unload the level; the lobby opens over it.");
                LobbyIn();
                return;
            }
            // The callback is handed over before the load is started, and it captures nothing, so
            // no screen has to outlive the scene change.
            levels->OnLoaded([] { LobbyIn(); }).UnloadCurrentAndLoad(MenuScene);
        })
        .SetUpdate(true);
}

bool LevelEnd::IsRunning() { return Running(); }

void LevelEnd::Reset() { Running() = false; }

} // namespace Vexmire
