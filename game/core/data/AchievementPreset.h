#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/stats/StatKind.h"
#include "game/core/data/AchievementEnums.h"
#include "platform/assets/Asset.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

/// One achievement: a data asset the achievements service reads through the list.
class AchievementPreset : public Platform::Asset {
public:
    std::string title;       // text key
    std::string description; // text key
    bool isInsertConditionToDesc = false;
    std::string iconSpriteName;
    bool isShowProgression = false;
    float progressionCondition = 0.0f;
    AchievementId achievementId = AchievementId::SecondBlood;
    StatId statId = StatId::None;
    Kelmont::Stats::StatKind kind = Kelmont::Stats::StatKind::Max;
    float condition = 0.0f;
    bool isSecret = false;

    static void Describe(Platform::TypeBuilder<AchievementPreset>& aType);
};

/// Every achievement: the data asset "Data/achievements_list".
class AchievementsList : public Platform::Asset {
public:
    std::vector<std::shared_ptr<AchievementPreset>> achievements;

    static void Describe(Platform::TypeBuilder<AchievementsList>& aType);
};

} // namespace Vexmire
