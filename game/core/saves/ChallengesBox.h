#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace Vexmire {

/// The three challenge stars of each level, entry level × 3 + challenge. Saved as
/// "challenges_slot_0" by ChallengesBoxLoader. A level or challenge index outside the record
/// (a level without a challenge preset, a shorter stored array) reads as 0 and is not written.
struct ChallengesBox {
    static constexpr int LevelCount = 11; // levels of a fresh record
    static constexpr int ChallengesPerLevel = 3;

    int32_t version = 1;
    std::vector<int32_t> challenges; // 1 = achieved

    ChallengesBox();

    ChallengesBox& SetValue(int aLevelIndex, int aChallengeIndex, int aValue);
    [[nodiscard]] int GetValue(int aLevelIndex, int aChallengeIndex) const;
    /// The sum of the level's three entries.
    [[nodiscard]] int GetAchievedStars(int aLevelIndex) const;
    [[nodiscard]] int GetTotalAchievedStars() const;
    /// The number of entries (33 in a fresh record).
    [[nodiscard]] int GetTotalStars() const;

    static void Describe(Platform::TypeBuilder<ChallengesBox>& aType);

private:
    /// The entry's index, or -1 when the indexes are outside the record.
    [[nodiscard]] int EntryOf(int aLevelIndex, int aChallengeIndex) const;
};

} // namespace Vexmire
