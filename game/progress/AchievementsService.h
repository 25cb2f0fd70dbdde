#pragma once
#include <memory>
#include <string>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "framework/stats/KelStatistic.h"
#include "game/core/data/AchievementEnums.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

class AchievementPreset;
class AchievementsList;
class NotificationsController;
class TextLoader;

/// Turns game events into achievements: one statistic built from the designer's achievement list
/// and kept under "achievements_slot_0". A stat reaching a step of an achievement schedules a
/// progress popup; an achieved one schedules its completion popup, sends the analytics event
/// `Achievement` and saves the statistic, serialised on a worker. A service of the Service scenario.
class AchievementsService : public Kelmont::ISystem, public Kelmont::IInitializeSystem {
public:
    using Statistic = Kelmont::Stats::KelStatistic<StatId, AchievementId>;
    static constexpr const char* SaveKey = "achievements_slot_0";
    static constexpr float ProgressPopupDelay = 8.0f;   // seconds
    static constexpr float CompletionPopupDelay = 6.0f; // seconds

    std::shared_ptr<Vexmire::AchievementsList> AchievementsList; // injected
    TextLoader* textLoader = nullptr;                            // injected; keys shown as they are without it

    /// `None` is ignored; a stat the statistic lacks warns and changes nothing.
    void Track(StatId aStatId, float aValue);
    [[nodiscard]] float GetStatValue(StatId aStatId) const { return _stats->GetStatValue(aStatId); }
    /// The value of the stat the achievement's goal watches; 0 without the goal.
    [[nodiscard]] float GetAchievementValue(AchievementId aAchievementId) const;
    [[nodiscard]] bool IsAchieved(AchievementId aAchievementId) const { return _stats->IsGoalAchieved(aAchievementId); }
    /// Serialises a copy of the statistic on a worker and stores it, flushed, when done; returns at
    /// once. Of overlapping saves the newest started wins.
    void SaveDataAsync();
    [[nodiscard]] const Statistic& Stats() const { return *_stats; }

    /// The popup queue; `Initialize` takes the Menu scenario's.
    AchievementsService& SetNotificationsController(NotificationsController* aController) {
        _notificationsController = aController;
        return *this;
    }

    void AddedToEngine() override;
    void RemovedFromEngine() override {}
    void Initialize() override;

    static void Describe(Platform::TypeBuilder<AchievementsService>& aType);

private:
    void StatUpdatedHandler(const Statistic::Stat& aStat);
    void GoalAchievedHandler(const Statistic::Goal& aGoal);
    [[nodiscard]] std::string Text(const std::string& aKey) const;
    [[nodiscard]] std::string Description(const AchievementPreset& aPreset) const;
    void Schedule(const AchievementPreset& aPreset, float aFrom, float aTo, bool aAchieved);

    std::unique_ptr<Statistic> _stats = std::make_unique<Statistic>(); // made anew when added to the engine
    NotificationsController* _notificationsController = nullptr;       // the Menu scenario's, taken at each initialisation
};

} // namespace Vexmire
