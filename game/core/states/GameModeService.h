#pragma once
#include <cstdint>

#include "framework/core/ISystem.h"
#include "framework/core/KelEvent.h"
#include "game/core/states/GameMode.h"

namespace Vexmire {

/// Holds the game mode, the extra lives of a hard-mode run and the statistics of the hard-mode
/// levels finished so far. A service of the `Service` scenario for the whole run.
class GameModeService : public Kelmont::ISystem {
public:
    using GameModeServiceDelegate = Kelmont::KelEvent<GameMode>;
    using LivesChangedDelegate = Kelmont::KelEvent<int32_t>;

    GameModeServiceDelegate EventGameModeChanged; // after a mode change, with the new mode
    LivesChangedDelegate EventLivesChanged;       // on every write of the life count, with the count
    LivesChangedDelegate EventLiveAdded;          // after a life was gained, with the new count

    // The hard-mode run so far; the level-end screen adds each finished level. Only
    // `ResetStats` changes them here.
    int32_t SecretsFound = 0;   // secrets found in the finished levels
    int32_t FloorReached = 0;   // the floor of the last finished level (replaced, not summed)
    int32_t EnemiesKilled = 0;  // enemies killed in the finished levels
    float TimePlayed = 0.0f;    // seconds played in the finished levels
    int32_t MoneyCollected = 0; // money collected in the finished levels

    /// Changes the mode: the HUD adapts (`IngameController::SetGameMode`), then
    /// `EventGameModeChanged` is raised. Setting the mode already held does nothing.
    GameModeService& Set(GameMode aMode);
    [[nodiscard]] GameMode Mode() const { return _gameMode; }

    [[nodiscard]] int32_t LiveCount() const { return _lives; }
    /// Stores the count and raises `EventLivesChanged`, also when the count did not change.
    GameModeService& SetLiveCount(int32_t aCount);
    /// One more life: `EventLivesChanged`, then `EventLiveAdded`, both with the new count.
    GameModeService& AddLive();
    /// Clears the five statistics; the mode and the lives stay.
    GameModeService& ResetStats();

    void AddedToEngine() override;
    void RemovedFromEngine() override {}

private:
    GameMode _gameMode = GameMode::None;
    int32_t _lives = 0;
};

} // namespace Vexmire
