/*
 * Keeps the running level's challenge bookkeeping: which challenges and stats count, the stat
 * values so far and which goals are marked reached. Initialize fills the tables from the level's
 * preset, Track then folds each report into its stat by that stat's kind, and the getters go from
 * a challenge through the stat it watches to the value. Nothing here compares a value with its
 * condition: a challenge becomes achieved only through SetAchieved or SetCompletionValue.
 */
#include "game/progress/ChallengesService.h"

#include <algorithm>

#include "framework/utils/KelRandom.h"
#include "game/core/data/ChallengePreset.h"
#include "game/core/levels/LevelManager.h"

namespace Vexmire {

using Kelmont::Stats::StatKind;

void ChallengesService::Initialize() {
    if (_levelManager == nullptr)
        return;
    const auto& list = _levelManager->challengesList;
    const std::shared_ptr<ChallengePreset> preset = list ? list->Get(_levelManager->LastIndex()) : nullptr;
    // A level without a preset gets empty sets, so nothing from the previous level lingers and
    // Track ignores its reports.
    if (preset)
        SetLevelChallenges(*preset);
    else
        SetLevelChallenges({}, {});
}

// Used alone, this overload leaves kinds, conditions and watched stats empty: stats then add up,
// and goal and condition values read 0.
ChallengesService& ChallengesService::SetLevelChallenges(std::set<ChallengeId> aChallenges, std::set<ChallengeStatId> aStats) {
    _challenges = std::move(aChallenges);
    _stats = std::move(aStats);
    _achieved.clear();
    _values.clear();
    _reported.clear();
    _kinds.clear();
    _conditions.clear();
    _watched.clear();
    return *this;
}

ChallengesService& ChallengesService::SetLevelChallenges(const ChallengePreset& aPreset) {
    std::set<ChallengeId> challenges;
    std::set<ChallengeStatId> stats;
    for (const ChallengeItem& item : aPreset.challenges) {
        challenges.insert(item.challengeId);
        if (item.statId != ChallengeStatId::None)
            stats.insert(item.statId);
    }
    // This call clears the per-item tables, so it has to come before the loop that fills them.
    SetLevelChallenges(std::move(challenges), std::move(stats));
    for (const ChallengeItem& item : aPreset.challenges) {
        // The first item of a challenge or a stat rules, as the slots are read in order.
        _conditions.try_emplace(item.challengeId, item.condition);
        // A challenge without a stat watches None, which Track never stores, so its goal value
        // stays 0.
        _watched.try_emplace(item.challengeId, item.statId);
        if (item.statId != ChallengeStatId::None)
            _kinds.try_emplace(item.statId, item.kind);
    }
    return *this;
}

ChallengesService& ChallengesService::SetAchieved(ChallengeId aChallenge) {
    // Keeps the achieved set a subset of the level's challenges.
    if (IsContains(aChallenge))
        _achieved.insert(aChallenge);
    return *this;
}

void ChallengesService::Track(ChallengeStatId aStat, const Platform::Vec3& /*aWorldPosition*/, float /*aRotation*/, float /*aSpriteAngle*/,
                              float aValue) {
    if (aStat == ChallengeStatId::None || !_stats.contains(aStat))
        return;
    // Holds the raw report whatever the kind: adding 2 and then 3 gives Value 5 but LastReported
    // 3.
    _reported[aStat] = aValue;
    const auto kind = _kinds.find(aStat);
    // Looked up before operator[] can create a zero entry, so a first Max or Min report is taken
    // as it is. A Min stat reported as 8 and then 5 reads 5; starting from 0 it would stay at 0.
    const auto value = _values.find(aStat);
    switch (kind != _kinds.end() ? kind->second : StatKind::Add) {
    case StatKind::Add: _values[aStat] += aValue; break;
    case StatKind::Replace: _values[aStat] = aValue; break;
    case StatKind::Max: _values[aStat] = value != _values.end() ? std::max(value->second, aValue) : aValue; break;
    case StatKind::Min: _values[aStat] = value != _values.end() ? std::min(value->second, aValue) : aValue; break;
    }
}

void ChallengesService::Track(ChallengeStatId aStat, const Platform::Vec3& aWorldPosition, float aRotation, float aValue) {
    // The angle is drawn before the stat is checked, so a report for an untracked stat also costs
    // a random draw.
    Track(aStat, aWorldPosition, aRotation, Kelmont::KelRandom::Range(-180.0f, 180.0f), aValue);
}

float ChallengesService::Value(ChallengeStatId aStat) const {
    const auto found = _values.find(aStat);
    return found != _values.end() ? found->second : 0.0f;
}

float ChallengesService::LastReported(ChallengeStatId aStat) const {
    const auto found = _reported.find(aStat);
    return found != _reported.end() ? found->second : 0.0f;
}

float ChallengesService::GetGoalValue(ChallengeId aChallenge) const {
    if (!IsContains(aChallenge))
        return 0.0f;
    const auto watched = _watched.find(aChallenge);
    return watched != _watched.end() ? Value(watched->second) : 0.0f;
}

float ChallengesService::GetConditionValue(ChallengeId aChallenge) const {
    if (!IsContains(aChallenge))
        return 0.0f;
    const auto found = _conditions.find(aChallenge);
    return found != _conditions.end() ? found->second : 0.0f;
}

ChallengesService& ChallengesService::SetCompletionValue(ChallengeId aChallenge, bool aCompletion) {
    if (!IsContains(aChallenge))
        return *this;
    if (aCompletion)
        _achieved.insert(aChallenge);
    else
        _achieved.erase(aChallenge);
    return *this;
}

} // namespace Vexmire
