/*
 * Describes the achievement assets to the platform's type system, binding text field names to
 * members. The list holds shared pointers to presets, so the two types are registered separately.
 */
#include "game/core/data/AchievementPreset.h"

// Registration stands outside the namespace, hence the qualified names. It can precede the
// Describe bodies because the header already declares them.
PLATFORM_REGISTER_TYPE(Vexmire::AchievementPreset)
PLATFORM_REGISTER_TYPE(Vexmire::AchievementsList)

namespace Vexmire {

void AchievementPreset::Describe(Platform::TypeBuilder<AchievementPreset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("title", &AchievementPreset::title).Serialized();
    aType.Field("description", &AchievementPreset::description).Serialized();
    aType.Field("isInsertConditionToDesc", &AchievementPreset::isInsertConditionToDesc).Serialized();
    aType.Field("iconSpriteName", &AchievementPreset::iconSpriteName).Serialized();
    aType.Field("isShowProgression", &AchievementPreset::isShowProgression).Serialized();
    // A separate number from condition below; both are floats starting at 0, so swapping the two
    // bindings would still compile.
    aType.Field("progressionCondition", &AchievementPreset::progressionCondition).Serialized();
    aType.Field("achievementId", &AchievementPreset::achievementId).Serialized();
    aType.Field("statId", &AchievementPreset::statId).Serialized();
    aType.Field("kind", &AchievementPreset::kind).Serialized();
    aType.Field("condition", &AchievementPreset::condition).Serialized();
    aType.Field("isSecret", &AchievementPreset::isSecret).Serialized();
}

void AchievementsList::Describe(Platform::TypeBuilder<AchievementsList>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("achievements", &AchievementsList::achievements).Serialized();
}

} // namespace Vexmire
