#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "game/progress/TimeTracker.h"
#include "platform/core/Vec3.h"

namespace Vexmire {

class ChallengePreset;
class LevelManager;
class SaveStats;

/// One run of a level: kills, secrets, money, revives, the floor reached and its time. At the
/// level exit `Save` stores the run as the level's item of "stats_slot_0".
class TrackService : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    /// Report kinds.
    enum class Id { KillEnemy = 0, SecretFound = 1, CollectMoney = 2, Revive = 3, FloorReached = 4 };

    /// KillEnemy, SecretFound and Revive add aValue; CollectMoney and FloorReached set it.
    void Track(Id aId, int aValue);
    /// The money held at the run's start: both the held and the starting money.
    TrackService& SetCash(int aValue);
    /// Money spent in the run, so it does not count against the money collected.
    TrackService& SpendCash(int aValue);
    /// Zeroes the timer and the counters; the held money is put back to the starting money, so
    /// nothing reads as collected before the run's first money report.
    TrackService& Reset();
    /// The level start: SetCash(aMoneyHeld), Reset and Timer.Start.
    TrackService& StartRun(int aMoneyHeld);

    /// Money held at the last report minus the starting money (less the money spent).
    [[nodiscard]] int MoneyCollected() const { return _moneyCollected - _moneyInitial; }
    [[nodiscard]] int EnemiesKilled() const { return _killedEnemies; }
    [[nodiscard]] int SecretsFound() const { return _secretsFound; }
    [[nodiscard]] int FloorReached() const { return _floorReached; }
    [[nodiscard]] int Revives() const { return _revives; }
    TrackService& SetRevives(int aRevives) {
        _revives = aRevives;
        return *this;
    }
    /// The current level's preset counts; 0 without a level manager, preset or level.
    [[nodiscard]] int EnemiesTotal() const;
    [[nodiscard]] int SecretsTotal() const;
    /// Totals over the stored levels' items: (minutes, seconds, hundredths), secrets, kills, money.
    [[nodiscard]] Platform::Vec3 TimeForWholeGame() const;
    [[nodiscard]] int FoundSecretsWholeGame() const;
    [[nodiscard]] int KillsWholeGame() const;
    [[nodiscard]] int MoneyCollectedWholeGame() const;

    [[nodiscard]] TimeTracker& Timer() { return _timer; }
    [[nodiscard]] const TimeTracker& Timer() const { return _timer; }
    [[nodiscard]] float GetRawTime() const { return _timer.RawTime(); }

    /// Puts the run at the current level's index (appending past the stored items) and stores the
    /// record under "stats_slot_0" without saving the store to disk. Nothing outside a level of
    /// the levels preset.
    void Save() { SaveAt(LevelIndex()); }
    /// The same at aLevelIndex: past the stored items the run is appended; a negative index
    /// changes no item.
    void SaveAt(int aLevelIndex);

    /// The level manager whose `LastIndex` and challenge presets the service reads.
    TrackService& SetLevelManager(LevelManager* aLevelManager) {
        _levelManager = aLevelManager;
        return *this;
    }

    /// Loads the statistics record ("stats_slot_0").
    void AddedToEngine() override;
    void RemovedFromEngine() override;
    /// Moves the timer to the clock.
    void Execute() override { _timer.Execute(); }

private:
    [[nodiscard]] int LevelIndex() const;
    [[nodiscard]] std::shared_ptr<ChallengePreset> Preset() const;

    std::shared_ptr<SaveStats> _saveStats;
    TimeTracker _timer;
    int _killedEnemies = 0;
    int _secretsFound = 0;
    int _moneyCollected = 0;
    int _moneyInitial = 0;
    int _revives = 0;
    int _floorReached = 0;
    LevelManager* _levelManager = nullptr; // not owned; the boot scene's
};

} // namespace Vexmire
