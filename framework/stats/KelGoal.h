#pragma once
#include "framework/stats/KelStat.h"

namespace Kelmont::Stats {

/// A goal named by a value of TGoal on the stat it watches. Saved as { "goal_id", "stat_id",
/// "condition", "is_achieved", "is_auto_achieve" }.
template <Platform::DescribedEnum TStat, Platform::DescribedEnum TGoal>
class KelGoal {
public:
    TGoal goalId{};
    TStat statId{};
    float condition = 0.0f;
    bool isAchieved = false;
    bool isAutoAchieve = false;

    KelGoal() = default;
    KelGoal(TGoal aGoalId, TStat aStatId, float aCondition, bool aIsAutoAchieve = true)
        : goalId(aGoalId), statId(aStatId), condition(aCondition), isAutoAchieve(aIsAutoAchieve) {}

    [[nodiscard]] int GoalId() const {
        if (_goalId < 0)
            _goalId = static_cast<int>(goalId);
        return _goalId;
    }
    [[nodiscard]] int StatId() const {
        if (_statId < 0)
            _statId = static_cast<int>(statId);
        return _statId;
    }

    /// Stores and returns whether the stat value meets the condition for its kind.
    bool CheckCompletion(float aStatValue, StatKind aKind) {
        bool passed = false;
        if (!Passes(aStatValue, aKind, passed))
            return isAchieved;
        isAchieved = passed;
        return isAchieved;
    }
    /// The test while tracking: a pass completes the goal only when it auto-achieves.
    bool UpdateValue(float aStatValue, StatKind aKind) {
        bool passed = false;
        if (!Passes(aStatValue, aKind, passed))
            return isAchieved;
        isAchieved = passed && isAutoAchieve;
        return isAchieved;
    }
    void SetCompletionValue(bool aCompletion) { isAchieved = aCompletion; }
    void Reset() { isAchieved = false; }

    static void Describe(Platform::TypeBuilder<KelGoal>& aType) {
        aType.Field("goalId", &KelGoal::goalId).Json("goal_id");
        aType.Field("statId", &KelGoal::statId).Json("stat_id");
        aType.Field("condition", &KelGoal::condition).Json("condition");
        aType.Field("isAchieved", &KelGoal::isAchieved).Json("is_achieved");
        aType.Field("isAutoAchieve", &KelGoal::isAutoAchieve).Json("is_auto_achieve");
    }

private:
    /// False for a kind the goal cannot test.
    bool Passes(float aStatValue, StatKind aKind, bool& aPassed) const {
        switch (aKind) {
        case StatKind::Max:
        case StatKind::Add: aPassed = aStatValue >= condition; return true;
        case StatKind::Min: aPassed = aStatValue <= condition; return true;
        case StatKind::Replace: aPassed = aStatValue == condition; return true;
        default: return false;
        }
    }

    mutable int _goalId = -1;
    mutable int _statId = -1;
};

} // namespace Kelmont::Stats
