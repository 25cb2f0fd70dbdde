#pragma once
#include <map>

#include "framework/core/ISystem.h"
#include "framework/utils/KelRandom.h"
#include "game/core/data/ChallengeEnums.h"
#include "platform/core/Vec3.h"

namespace Vexmire {

/// The current level's challenges and their stars. So far it sums what is reported per
/// statistic; the level's challenge list, the badges and the record are still to come.
class ChallengesService : public Kelmont::ISystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

    /// Adds aValue to a challenge statistic; nothing for None. The position and angles are where
    /// the HUD's badge would fly from.
    void Track(ChallengeStatId aStat, const Platform::Vec3& aWorldPosition, float aRotation, float aSpriteAngle, float aValue) {
        (void)aWorldPosition;
        (void)aRotation;
        (void)aSpriteAngle;
        if (aStat != ChallengeStatId::None)
            _tracked[aStat] += aValue;
    }
    /// The same with a sprite angle drawn uniformly in [-180, 180].
    void Track(ChallengeStatId aStat, const Platform::Vec3& aWorldPosition, float aRotation, float aValue) {
        Track(aStat, aWorldPosition, aRotation, Kelmont::KelRandom::Range(-180.0f, 180.0f), aValue);
    }
    /// The sum reported for a statistic so far.
    [[nodiscard]] float Tracked(ChallengeStatId aStat) const {
        const auto found = _tracked.find(aStat);
        return found != _tracked.end() ? found->second : 0.0f;
    }

private:
    std::map<ChallengeStatId, float> _tracked;
};

} // namespace Vexmire
