#pragma once
#include <map>
#include <set>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "framework/stats/StatKind.h"
#include "game/core/data/ChallengeEnums.h"
#include "platform/core/Vec3.h"

namespace Vexmire {

class ChallengePreset;
class LevelManager;

/// The current level's challenges and their stars.
class ChallengesService : public Kelmont::ISystem, public Kelmont::IInitializeSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    /// With a level manager: the challenges of the level just loaded, from its challenge preset
    /// (none outside the levels preset). Without one the challenges set before are kept.
    void Initialize() override;

    /// The challenges the current level has and the stats they count (the level's start sets
    /// them); clears the stats, the conditions and the achievements.
    ChallengesService& SetLevelChallenges(std::set<ChallengeId> aChallenges, std::set<ChallengeStatId> aStats);
    /// The same from a level's preset: its challenges, the stats they watch, how each stat counts
    /// and each challenge's condition.
    ChallengesService& SetLevelChallenges(const ChallengePreset& aPreset);
    /// Marks a tracked challenge's goal as reached.
    ChallengesService& SetAchieved(ChallengeId aChallenge);
    /// The current level tracks that challenge.
    [[nodiscard]] bool IsContains(ChallengeId aChallenge) const { return _challenges.contains(aChallenge); }
    /// That challenge's goal is achieved.
    [[nodiscard]] bool IsAchieved(ChallengeId aChallenge) const { return _achieved.contains(aChallenge); }

    /// Adds aValue to a stat the current level tracks (or keeps the larger, the smaller or the new
    /// value, as the preset's kind for the stat says); nothing for `None` or a stat the level does
    /// not track. The world point, rotation and sprite angle place the HUD's flying badge.
    void Track(ChallengeStatId aStat, const Platform::Vec3& aWorldPosition, float aRotation, float aSpriteAngle, float aValue);
    /// The same with a sprite angle drawn uniformly in [-180, 180].
    void Track(ChallengeStatId aStat, const Platform::Vec3& aWorldPosition, float aRotation, float aValue);
    /// The tracked stat's value; 0 when untracked.
    [[nodiscard]] float Value(ChallengeStatId aStat) const;
    /// The last value reported for the stat (0 before any), the figure the HUD's bar shows.
    [[nodiscard]] float LastReported(ChallengeStatId aStat) const;

    /// The value of the stat the challenge watches; 0 when the level lacks the challenge.
    [[nodiscard]] float GetGoalValue(ChallengeId aChallenge) const;
    /// The challenge's condition; 0 when the level lacks the challenge.
    [[nodiscard]] float GetConditionValue(ChallengeId aChallenge) const;
    /// Marks the challenge achieved (true) or open (false); nothing for a challenge the level lacks.
    ChallengesService& SetCompletionValue(ChallengeId aChallenge, bool aCompletion);

    /// The level manager whose last level's preset `Initialize` reads.
    ChallengesService& SetLevelManager(LevelManager* aLevelManager) {
        _levelManager = aLevelManager;
        return *this;
    }

private:
    std::set<ChallengeId> _challenges;
    std::set<ChallengeId> _achieved;
    std::set<ChallengeStatId> _stats;
    std::map<ChallengeStatId, float> _values;
    std::map<ChallengeStatId, float> _reported;
    std::map<ChallengeStatId, Kelmont::Stats::StatKind> _kinds; // Add for a stat without one
    std::map<ChallengeId, float> _conditions;
    std::map<ChallengeId, ChallengeStatId> _watched;
    LevelManager* _levelManager = nullptr; // not owned; the boot scene's
};

} // namespace Vexmire
