#include "game/progress/ChallengesService.h"

#include "framework/utils/KelRandom.h"

namespace Vexmire {

ChallengesService& ChallengesService::SetLevelChallenges(std::set<ChallengeId> aChallenges, std::set<ChallengeStatId> aStats) {
    _challenges = std::move(aChallenges);
    _stats = std::move(aStats);
    _achieved.clear();
    _values.clear();
    return *this;
}

ChallengesService& ChallengesService::SetAchieved(ChallengeId aChallenge) {
    if (IsContains(aChallenge))
        _achieved.insert(aChallenge);
    return *this;
}

void ChallengesService::Track(ChallengeStatId aStat, const Platform::Vec3& /*aWorldPosition*/, float /*aRotation*/, float /*aSpriteAngle*/,
                              float aValue) {
    if (aStat == ChallengeStatId::None || !_stats.contains(aStat))
        return;
    _values[aStat] += aValue;
}

void ChallengesService::Track(ChallengeStatId aStat, const Platform::Vec3& aWorldPosition, float aRotation, float aValue) {
    Track(aStat, aWorldPosition, aRotation, Kelmont::KelRandom::Range(-180.0f, 180.0f), aValue);
}

float ChallengesService::Value(ChallengeStatId aStat) const {
    const auto found = _values.find(aStat);
    return found != _values.end() ? found->second : 0.0f;
}

} // namespace Vexmire
