/*
 * Keeps the stars in one flat array and maps a level and challenge to a slot in it. Reads and
 * writes of single stars both go through EntryOf, while the totals use the whole array, whatever
 * length it was loaded with.
 */
#include "game/core/saves/ChallengesBox.h"

#include "game/core/saves/RecordArrays.h"

namespace Vexmire {

ChallengesBox::ChallengesBox() : challenges(LevelCount * ChallengesPerLevel, 0) {}

int ChallengesBox::EntryOf(int aLevelIndex, int aChallengeIndex) const {
    // The challenge is bounded on its own, or challenge 3 of level 0 would land on level 1's first
    // star.
    if (aLevelIndex < 0 || aChallengeIndex < 0 || aChallengeIndex >= ChallengesPerLevel)
        return -1;
    // 64 bits keep a huge level index from overflowing before the size test. Level 2, challenge 1
    // gives 2 × 3 + 1 = 7.
    const int64_t entry = static_cast<int64_t>(aLevelIndex) * ChallengesPerLevel + aChallengeIndex;
    return entry < static_cast<int64_t>(challenges.size()) ? static_cast<int>(entry) : -1;
}

ChallengesBox& ChallengesBox::SetValue(int aLevelIndex, int aChallengeIndex, int aValue) {
    const int entry = EntryOf(aLevelIndex, aChallengeIndex);
    if (entry >= 0)
        challenges[static_cast<size_t>(entry)] = aValue;
    return *this;
}

int ChallengesBox::GetValue(int aLevelIndex, int aChallengeIndex) const {
    const int entry = EntryOf(aLevelIndex, aChallengeIndex);
    return entry >= 0 ? challenges[static_cast<size_t>(entry)] : 0;
}

int ChallengesBox::GetAchievedStars(int aLevelIndex) const {
    int64_t sum = 0;
    for (int challenge = 0; challenge < ChallengesPerLevel; ++challenge)
        sum += GetValue(aLevelIndex, challenge);
    return RecordArrays::Saturate(sum);
}

int ChallengesBox::GetTotalAchievedStars() const { return RecordArrays::Sum(challenges); }

int ChallengesBox::GetTotalStars() const { return static_cast<int>(challenges.size()); }

void ChallengesBox::Describe(Platform::TypeBuilder<ChallengesBox>& aType) {
    aType.Field("version", &ChallengesBox::version).Json("version");
    aType.Field("challenges", &ChallengesBox::challenges).Json("challenges");
}

} // namespace Vexmire
