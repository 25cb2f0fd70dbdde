#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/log/K.h"
#include "framework/stats/KelGoal.h"
#include "framework/stats/KelStat.h"

namespace Kelmont::Stats {

/// Numeric stats named by TStat and goals on them named by TGoal. Tracking a value updates its
/// stat by kind, then tests the open goals watching it; events report what changed. Entries are
/// kept in insertion order with unique ids and live on the heap, so a pointer from GetStat or
/// GetGoal stays valid until that entry is removed or the statistic cleared. Main thread only.
template <Platform::DescribedEnum TStat, Platform::DescribedEnum TGoal>
class KelStatistic {
public:
    using Stat = KelStat<TStat>;
    using Goal = KelGoal<TStat, TGoal>;
    static constexpr const char* kSender = "[KelStatistic]";

    KelEvent<const Stat&> EventStateUpdated;       // a stat's value changed
    KelEvent<const Goal&> EventGoalAchieved;       // a goal was completed
    KelEvent<const Goal&, float> EventGoalUpdated; // a watched stat changed, the goal stays open (progress)

    [[nodiscard]] int StatsCount() const { return static_cast<int>(_stats.size()); }
    [[nodiscard]] int GoalsCount() const { return static_cast<int>(_goals.size()); }
    /// The stats in list order.
    [[nodiscard]] std::vector<const Stat*> Stats() const { return View(_stats); }
    /// The goals in list order.
    [[nodiscard]] std::vector<const Goal*> Goals() const { return View(_goals); }

    /// Appends a copy of aStat; a present id is refused with a warning.
    Stat* AddStat(const Stat& aStat) {
        if (FindStat(aStat.StatId()) != nullptr) {
            K::Warning("Stat `" + EnumName(aStat.statId) + "` already added!", kSender);
            return nullptr;
        }
        _stats.push_back(std::make_shared<Stat>(aStat));
        return _stats.back().get();
    }
    /// A default of exactly 0 means the kind's start value.
    Stat* AddStat(TStat aStatId, StatKind aKind, float aDefValue) { return AddStat(Stat(aStatId, aKind, aDefValue)); }
    /// The removed stat; none when absent.
    std::optional<Stat> RemoveStat(TStat aStatId) { return Take(_stats, static_cast<int>(aStatId), &Stat::StatId); }
    [[nodiscard]] bool ContainsStat(TStat aStatId) const { return FindStat(static_cast<int>(aStatId)) != nullptr; }
    [[nodiscard]] Stat* GetStat(TStat aStatId) const { return FindStat(static_cast<int>(aStatId)); }
    /// 0 when absent.
    [[nodiscard]] float GetStatValue(TStat aStatId) const {
        const Stat* stat = GetStat(aStatId);
        return stat != nullptr ? stat->value : 0.0f;
    }

    /// Updates the stat, then raises its event and one event for each open goal on it, in goal
    /// order, over the goals present when the walk starts (a goal removed meanwhile is skipped).
    void Track(TStat aStatId, float aValue, bool aWarnIfStatNotExists = true) {
        const std::shared_ptr<Stat> stat = FindShared(_stats, static_cast<int>(aStatId), &Stat::StatId);
        if (!stat) {
            if (aWarnIfStatNotExists)
                K::Warning("Stat `" + EnumName(aStatId) + "` is not exists!", kSender);
            return;
        }
        if (!stat->UpdateValue(aValue))
            return;
        EventStateUpdated.Invoke(*stat);
        const std::vector<std::shared_ptr<Goal>> walk = _goals; // the goals present now
        for (const std::shared_ptr<Goal>& goal : walk) {
            if (goal->isAchieved || goal->StatId() != stat->StatId() || !Holds(_goals, goal))
                continue;
            if (goal->UpdateValue(stat->value, stat->kind))
                EventGoalAchieved.Invoke(*goal);
            else
                EventGoalUpdated.Invoke(*goal, stat->value / goal->condition);
        }
    }

    /// Appends a copy of aGoal with its stored flags and no completion test.
    Goal* AddGoal(const Goal& aGoal) {
        if (FindGoal(aGoal.GoalId()) != nullptr) {
            K::Warning("Goal `" + EnumName(aGoal.goalId) + "` already added!", kSender);
            return nullptr;
        }
        _goals.push_back(std::make_shared<Goal>(aGoal));
        return _goals.back().get();
    }
    /// Makes the goal, tests it against its stat (silently) and appends it. Without the stat the
    /// goal is added open, with a warning.
    Goal* AddGoal(TGoal aGoalId, TStat aStatId, float aCondition, bool aIsAutoAchieve) {
        if (FindGoal(static_cast<int>(aGoalId)) != nullptr) {
            K::Warning("Goal `" + EnumName(aGoalId) + "` already added!", kSender);
            return nullptr;
        }
        Goal goal(aGoalId, aStatId, aCondition, aIsAutoAchieve);
        if (const Stat* stat = GetStat(aStatId))
            goal.CheckCompletion(stat->value, stat->kind);
        else
            WarnNoStat(goal);
        return AddGoal(goal);
    }
    std::optional<Goal> RemoveGoal(TGoal aGoalId) { return Take(_goals, static_cast<int>(aGoalId), &Goal::GoalId); }
    [[nodiscard]] bool ContainsGoal(TGoal aGoalId) const { return FindGoal(static_cast<int>(aGoalId)) != nullptr; }
    [[nodiscard]] Goal* GetGoal(TGoal aGoalId) const { return FindGoal(static_cast<int>(aGoalId)); }
    /// The first goal watching that stat.
    [[nodiscard]] Goal* GetGoal(TStat aStatId) const {
        const auto found = std::find_if(_goals.begin(), _goals.end(),
                                        [&](const std::shared_ptr<Goal>& aGoal) { return aGoal->StatId() == static_cast<int>(aStatId); });
        return found != _goals.end() ? found->get() : nullptr;
    }
    [[nodiscard]] bool IsGoalAchieved(TGoal aGoalId) const {
        const Goal* goal = GetGoal(aGoalId);
        return goal != nullptr && goal->isAchieved;
    }
    /// The stat's value over the goal's condition; 0 when either is absent.
    [[nodiscard]] float GetGoalProgression(TGoal aGoalId) const {
        const Goal* goal = GetGoal(aGoalId);
        const Stat* stat = goal != nullptr ? GetStat(goal->statId) : nullptr;
        return stat != nullptr ? stat->value / goal->condition : 0.0f;
    }
    /// Tests an open goal against its stat; a pass raises EventGoalAchieved. False when the goal
    /// is absent or achieved, or (with a warning) its stat is absent.
    bool CheckCompletion(TGoal aGoalId) {
        Goal* goal = GetGoal(aGoalId);
        if (goal == nullptr || goal->isAchieved)
            return false;
        const Stat* stat = GetStat(goal->statId);
        if (stat == nullptr) {
            WarnNoStat(*goal);
            return false;
        }
        if (!goal->CheckCompletion(stat->value, stat->kind))
            return false;
        EventGoalAchieved.Invoke(*goal);
        return true;
    }
    /// Sets an open goal's flag to aValue and raises EventGoalAchieved; nothing for an absent or
    /// achieved goal.
    void SetCompletionValue(TGoal aGoalId, bool aValue) {
        Goal* goal = GetGoal(aGoalId);
        if (goal == nullptr || goal->isAchieved)
            return;
        goal->SetCompletionValue(aValue);
        EventGoalAchieved.Invoke(*goal);
    }

    /// Empties both lists; subscriptions stay.
    void Clear() {
        _stats.clear();
        _goals.clear();
    }

private:
    template <class T>
    static std::vector<const T*> View(const std::vector<std::shared_ptr<T>>& aList) {
        std::vector<const T*> view;
        view.reserve(aList.size());
        for (const auto& entry : aList)
            view.push_back(entry.get());
        return view;
    }
    template <class T>
    static std::shared_ptr<T> FindShared(const std::vector<std::shared_ptr<T>>& aList, int aId, int (T::*aIdOf)() const) {
        const auto found =
            std::find_if(aList.begin(), aList.end(), [&](const std::shared_ptr<T>& aEntry) { return ((*aEntry).*aIdOf)() == aId; });
        return found != aList.end() ? *found : nullptr;
    }
    template <class T>
    static std::optional<T> Take(std::vector<std::shared_ptr<T>>& aList, int aId, int (T::*aIdOf)() const) {
        const std::shared_ptr<T> found = FindShared(aList, aId, aIdOf);
        if (!found)
            return std::nullopt;
        aList.erase(std::find(aList.begin(), aList.end(), found));
        return *found;
    }
    template <class T>
    static bool Holds(const std::vector<std::shared_ptr<T>>& aList, const std::shared_ptr<T>& aEntry) {
        return std::find(aList.begin(), aList.end(), aEntry) != aList.end();
    }
    [[nodiscard]] Stat* FindStat(int aId) const { return FindShared(_stats, aId, &Stat::StatId).get(); }
    [[nodiscard]] Goal* FindGoal(int aId) const { return FindShared(_goals, aId, &Goal::GoalId).get(); }
    static void WarnNoStat(const Goal& aGoal) {
        K::Warning("Goal `" + EnumName(aGoal.goalId) + "` watches stat `" + EnumName(aGoal.statId) +
                       "`, which is not exists; the goal stays open.",
                   kSender);
    }

    std::vector<std::shared_ptr<Stat>> _stats;
    std::vector<std::shared_ptr<Goal>> _goals;
};

} // namespace Kelmont::Stats
