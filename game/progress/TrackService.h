#pragma once
#include "framework/core/ISystem.h"

namespace Vexmire {

/// The current level's counters: kills, secrets, revives, money and the floor reached.
class TrackService : public Kelmont::ISystem {
public:
    /// Report kinds.
    enum class Id { KillEnemy = 0, SecretFound = 1, CollectMoney = 2, Revive = 3, FloorReached = 4 };

    int revives = 0; // the run's revive count, raised by one at each revival

    /// KillEnemy, SecretFound and Revive add aValue; CollectMoney and FloorReached set it.
    void Track(Id aId, int aValue);

    /// Money held now minus the money held at the level start.
    [[nodiscard]] int MoneyCollected() const { return _moneyCollected - _startMoney; }
    [[nodiscard]] int EnemiesKilled() const { return _enemiesKilled; }
    [[nodiscard]] int SecretsFound() const { return _secretsFound; }
    [[nodiscard]] int FloorReached() const { return _floorReached; }
    /// The money held when the level started.
    void SetStartMoney(int aMoney) { _startMoney = aMoney; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

private:
    int _enemiesKilled = 0;
    int _secretsFound = 0;
    int _moneyCollected = 0;
    int _startMoney = 0;
    int _floorReached = 0;
};

} // namespace Vexmire
