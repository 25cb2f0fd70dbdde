/*
 * Runs each state change as a fixed sequence: tear down what the old state needed, store the new
 * state, set up what it needs, then notify. The Player scenario is looked up at each switch, and
 * its absence skips only the hero's systems.
 */
#include "game/core/states/GameStateService.h"

#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/scenarios/Player.h"
#include "game/player/systems/PlayerEquipSystem.h"
#include "game/player/systems/PlayerInputSystem.h"

namespace Vexmire {

namespace {

Player* FindPlayer() {
    Player* player = Kelmont::KelEngine::Get<Player>();
    if (player == nullptr) {
        Kelmont::K::Warning("There is no `Player` scenario in the engine; the hero's systems are not switched.", "GameStateService");
    }
    return player;
}

} // namespace

void GameStateService::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr) {
        Kelmont::DI::Inject(this);
    }
}

GameStateService& GameStateService::Set(GameState aState) {
    if (aState == _state) {
        return *this;
    }
    // This must run before _state is overwritten, since it asks which state is being left. Going
    // from Gameplay to Loading therefore resets the engine, removes both systems and only then
    // deinitialises.
    if (_state == GameState::Gameplay) {
        Kelmont::KelEngine::Reset();
        if (Player* player = FindPlayer()) {
            player->Remove<PlayerInputSystem>();
            player->Remove<PlayerEquipSystem>();
        }
    }
    _state = aState;
    if (aState == GameState::Gameplay) {
        if (Player* player = FindPlayer()) {
            player->Add<PlayerInputSystem>(PlayerInputSystem::kPriority);
            player->Add<PlayerEquipSystem>(PlayerEquipSystem::kPriority);
        }
    } else if (aState == GameState::Loading) {
        Kelmont::KelEngine::Deinitialize();
    }
    // When a handler sets another state, the handlers after it still receive this aState, while
    // State() already returns the newer one.
    EventStateChanged.Invoke(aState);
    return *this;
}

} // namespace Vexmire
