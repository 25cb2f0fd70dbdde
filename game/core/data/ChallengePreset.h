#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/stats/StatKind.h"
#include "game/core/data/ChallengeEnums.h"
#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

/// One challenge of a level; the challenge service gives the fields their meaning.
struct ChallengeItem {
    std::string displayName;
    std::string iconName48;
    std::string description;
    std::string shortDescription;
    bool isInsertConditionToDesc = false;
    bool isPlayEffect = false;
    FlyingThingKing flyingThing = FlyingThingKing::None;
    float delayBeforeCompletionPopup = 0.0f; // seconds
    ChallengeId challengeId = ChallengeId::FindWeapon;
    ChallengeStatId statId = ChallengeStatId::None;
    Kelmont::Stats::StatKind kind = Kelmont::Stats::StatKind::Max;
    float condition = 0.0f;
    bool isAutoAchieve = false;

    static void Describe(Platform::TypeBuilder<ChallengeItem>& aType);
};

/// A level's challenges (the save keeps three flags per level), its number of secrets and of
/// enemies: a data asset, one per level.
class ChallengePreset : public Platform::Asset {
public:
    std::vector<ChallengeItem> challenges;
    int32_t secrets = 0;
    int32_t enemies = 0;

    static void Describe(Platform::TypeBuilder<ChallengePreset>& aType);
};

/// The challenge presets of every level, indexed by level index: a data asset.
class ChallengesList : public Platform::Asset {
public:
    std::vector<std::shared_ptr<ChallengePreset>> challenges;

    /// The preset of that level; null when the index is out of range.
    [[nodiscard]] std::shared_ptr<ChallengePreset> Get(int aIndex) const;

    static void Describe(Platform::TypeBuilder<ChallengesList>& aType);
};

} // namespace Vexmire
