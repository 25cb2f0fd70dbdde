/*
 * Describes challenge data at three levels and looks up a level's preset by index. A list holds
 * shared pointers to presets, and a preset holds its items by value. Accordingly the list and
 * preset are registered as assets, while the item is a plain struct with a description but no
 * asset base or registration here.
 */
#include "game/core/data/ChallengePreset.h"

PLATFORM_REGISTER_TYPE(Vexmire::ChallengePreset)
PLATFORM_REGISTER_TYPE(Vexmire::ChallengesList)

namespace Vexmire {

std::shared_ptr<ChallengePreset> ChallengesList::Get(int aIndex) const {
    // The size is cast to int so that the comparison stays signed. With three presets, 0 to 2 pass
    // while -1 and 3 give null; an empty list gives null for any index.
    if (aIndex < 0 || aIndex >= static_cast<int>(challenges.size())) {
        return nullptr;
    }
    // Returns a shared pointer, so the caller keeps the preset alive even if the list goes away.
    // An entry can itself be empty, so an index in range doesn't guarantee a non-null result.
    return challenges[static_cast<size_t>(aIndex)];
}

void ChallengeItem::Describe(Platform::TypeBuilder<ChallengeItem>& aType) {
    aType.Field("displayName", &ChallengeItem::displayName).Serialized();
    aType.Field("iconName48", &ChallengeItem::iconName48).Serialized();
    aType.Field("description", &ChallengeItem::description).Serialized();
    aType.Field("shortDescription", &ChallengeItem::shortDescription).Serialized();
    aType.Field("isInsertConditionToDesc", &ChallengeItem::isInsertConditionToDesc).Serialized();
    aType.Field("isPlayEffect", &ChallengeItem::isPlayEffect).Serialized();
    aType.Field("flyingThing", &ChallengeItem::flyingThing).Serialized();
    aType.Field("delayBeforeCompletionPopup", &ChallengeItem::delayBeforeCompletionPopup).Serialized();
    aType.Field("challengeId", &ChallengeItem::challengeId).Serialized();
    aType.Field("statId", &ChallengeItem::statId).Serialized();
    aType.Field("kind", &ChallengeItem::kind).Serialized();
    aType.Field("condition", &ChallengeItem::condition).Serialized();
    aType.Field("isAutoAchieve", &ChallengeItem::isAutoAchieve).Serialized();
}

void ChallengePreset::Describe(Platform::TypeBuilder<ChallengePreset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("challenges", &ChallengePreset::challenges).Serialized();
    aType.Field("secrets", &ChallengePreset::secrets).Serialized();
    aType.Field("enemies", &ChallengePreset::enemies).Serialized();
}

void ChallengesList::Describe(Platform::TypeBuilder<ChallengesList>& aType) {
    aType.Base<Platform::Asset>();
    // Shares its field name with ChallengePreset, but the elements here are pointers to whole
    // presets, not items.
    aType.Field("challenges", &ChallengesList::challenges).Serialized();
}

} // namespace Vexmire
