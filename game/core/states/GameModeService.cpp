/*
 * Stores each new mode or life count before raising its event, so a handler that reads the service
 * back sees the new value. A mode change reaches the HUD first and the event's handlers second;
 * life changes go out through events alone.
 */
#include "game/core/states/GameModeService.h"

#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/hud/IngameController.h"

namespace Vexmire {

void GameModeService::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr) {
        Kelmont::DI::Inject(this);
    }
}

GameModeService& GameModeService::Set(GameMode aMode) {
    if (aMode == _gameMode) {
        return *this;
    }
    _gameMode = aMode;
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    // A missing menu or controller costs only the HUD update: the mode is already stored and the
    // event below is still raised.
    IngameController* hud = menu != nullptr ? menu->Get<IngameController>() : nullptr;
    if (hud != nullptr) {
        hud->SetGameMode(aMode);
    } else {
        Kelmont::K::Warning("There is no `IngameController` in the `Menu` scenario; the HUD keeps its mode.", "GameModeService");
    }
    EventGameModeChanged.Invoke(aMode);
    return *this;
}

GameModeService& GameModeService::SetLiveCount(int32_t aCount) {
    _lives = aCount;
    EventLivesChanged.Invoke(_lives);
    return *this;
}

GameModeService& GameModeService::AddLive() {
    ++_lives;
    EventLivesChanged.Invoke(_lives);
    // The count is read again here, so if an EventLivesChanged handler writes it, this event
    // carries that later value.
    EventLiveAdded.Invoke(_lives);
    return *this;
}

GameModeService& GameModeService::ResetStats() {
    SecretsFound = 0;
    FloorReached = 0;
    EnemiesKilled = 0;
    TimePlayed = 0.0f;
    MoneyCollected = 0;
    return *this;
}

} // namespace Vexmire
