#pragma once
#include <map>
#include <set>

#include "framework/core/ISystem.h"
#include "game/core/data/ChallengeEnums.h"
#include "platform/core/Vec3.h"

namespace Vexmire {

/// The current level's challenges and their stars.
class ChallengesService : public Kelmont::ISystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

    /// The challenges the current level has and the stats they count (the level's start sets
    /// them); clears the stats.
    ChallengesService& SetLevelChallenges(std::set<ChallengeId> aChallenges, std::set<ChallengeStatId> aStats);
    /// Marks a tracked challenge's goal as reached.
    ChallengesService& SetAchieved(ChallengeId aChallenge);
    /// The current level tracks that challenge.
    [[nodiscard]] bool IsContains(ChallengeId aChallenge) const { return _challenges.contains(aChallenge); }
    /// That challenge's goal is achieved.
    [[nodiscard]] bool IsAchieved(ChallengeId aChallenge) const { return _achieved.contains(aChallenge); }

    /// Adds aValue to a stat the current level tracks; nothing for `None` or a stat the level does not track. The world point, rotation and
    /// sprite angle place the HUD's flying badge.
    void Track(ChallengeStatId aStat, const Platform::Vec3& aWorldPosition, float aRotation, float aSpriteAngle, float aValue);
    /// The same with a sprite angle drawn uniformly in [-180, 180].
    void Track(ChallengeStatId aStat, const Platform::Vec3& aWorldPosition, float aRotation, float aValue);
    /// The tracked stat's value; 0 when untracked.
    [[nodiscard]] float Value(ChallengeStatId aStat) const;

private:
    std::set<ChallengeId> _challenges;
    std::set<ChallengeId> _achieved;
    std::set<ChallengeStatId> _stats;
    std::map<ChallengeStatId, float> _values;
};

} // namespace Vexmire
