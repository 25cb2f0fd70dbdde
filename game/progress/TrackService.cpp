/*
 * Counts what happens in one run of a level and writes it into the saved statistics. StartRun sets
 * the money and restarts the timer, Track takes the reports during play, and SaveAt turns the
 * counters into an item of the record. The level index and the preset totals come from the level
 * manager, while the whole-game figures come from the loaded record, so a run in progress is not
 * part of them until it is saved.
 */
#include "game/progress/TrackService.h"

#include "framework/log/K.h"
#include "game/core/data/ChallengePreset.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/saves/SaveStats.h"
#include "game/core/saves/SaveStatsLoader.h"

namespace Vexmire {

namespace {
constexpr const char* kSender = "TrackService";
}

void TrackService::Track(Id aId, int aValue) {
    switch (aId) {
    case Id::KillEnemy: _killedEnemies += aValue; break;
    case Id::SecretFound: _secretsFound += aValue; break;
    case Id::Revive: _revives += aValue; break;
    case Id::CollectMoney: _moneyCollected = aValue; break;
    case Id::FloorReached: _floorReached = aValue; break;
    }
}

TrackService& TrackService::SetCash(int aValue) {
    _moneyCollected = aValue;
    _moneyInitial = aValue;
    return *this;
}

TrackService& TrackService::SpendCash(int aValue) {
    // Lowering the start instead of the held money keeps earnings visible: start with 100, spend
    // 30, report 90 held, and MoneyCollected is 90 - 70 = 20.
    _moneyInitial -= aValue;
    return *this;
}

TrackService& TrackService::Reset() {
    _timer.Reset();
    _moneyCollected = _moneyInitial;
    _killedEnemies = 0;
    _secretsFound = 0;
    _revives = 0;
    _floorReached = 0;
    return *this;
}

TrackService& TrackService::StartRun(int aMoneyHeld) {
    // Reset also stops a timer still running from an earlier run; otherwise Start would return at
    // once and the old time would carry on.
    SetCash(aMoneyHeld).Reset();
    _timer.Start();
    Kelmont::K::Log("Run started on level " + std::to_string(LevelIndex()) + " with " + std::to_string(aMoneyHeld) + " money held",
                    kSender);
    return *this;
}

// Without a level manager the index is -1, which SaveAt takes as no level.
int TrackService::LevelIndex() const { return _levelManager != nullptr ? _levelManager->LastIndex() : -1; }

std::shared_ptr<ChallengePreset> TrackService::Preset() const {
    const auto& list = _levelManager != nullptr ? _levelManager->challengesList : nullptr;
    // Null without a manager, a list or a preset, which the two totals turn into 0.
    return list ? list->Get(LevelIndex()) : nullptr;
}

int TrackService::EnemiesTotal() const {
    const auto preset = Preset();
    return preset ? preset->enemies : 0;
}

int TrackService::SecretsTotal() const {
    const auto preset = Preset();
    return preset ? preset->secrets : 0;
}

Platform::Vec3 TrackService::TimeForWholeGame() const { return _saveStats ? _saveStats->TotalTime() : Platform::Vec3{}; }
int TrackService::FoundSecretsWholeGame() const { return _saveStats ? _saveStats->TotalSecrets() : 0; }
int TrackService::KillsWholeGame() const { return _saveStats ? _saveStats->TotalKills() : 0; }
int TrackService::MoneyCollectedWholeGame() const { return _saveStats ? _saveStats->TotalMoney() : 0; }

void TrackService::SaveAt(int aLevelIndex) {
    // Covers a save made before AddedToEngine has loaded the record.
    if (!_saveStats)
        _saveStats = SaveStatsLoader::Load(SaveStatsLoader::SaveKey);
    // The held and the starting money go in as they are, not as the difference that MoneyCollected
    // returns.
    const StatItem item{_timer.RawTime(), _secretsFound, _killedEnemies, _moneyCollected, _moneyInitial};
    _saveStats->AddData(aLevelIndex, item).Write();
    SaveStatsLoader::Write(SaveStatsLoader::SaveKey, _saveStats);
    Kelmont::K::Verbose("Run of level " + std::to_string(aLevelIndex) + " stored: " + TimeTracker::Format(item.time) + ", kills " +
                            std::to_string(item.kills) + ", money " + std::to_string(item.money) + ", cash " + std::to_string(item.cash),
                        kSender);
}

void TrackService::AddedToEngine() {
    _timer = TimeTracker();
    _saveStats = SaveStatsLoader::Load(SaveStatsLoader::SaveKey);
}

void TrackService::RemovedFromEngine() {
    // Logs only a run whose timer was not stopped, and does so before the timer and the level
    // manager it reads are cleared below.
    if (_timer.IsStarted())
        Kelmont::K::Log("Run left on level " + std::to_string(LevelIndex()) + " after " + _timer.Output() + ", kills " +
                            std::to_string(_killedEnemies) + ", money " + std::to_string(MoneyCollected()),
                        kSender);
    _timer = TimeTracker();
    _levelManager = nullptr;
}

} // namespace Vexmire
