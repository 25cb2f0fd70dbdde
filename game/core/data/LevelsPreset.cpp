/*
 * Registers the level list asset and describes its fields for serialization: the outer type adds
 * the levels vector to the Asset base, while each element's scene name and random-selection flag
 * are described by LevelItem.
 */
#include "game/core/data/LevelsPreset.h"

PLATFORM_REGISTER_TYPE(Vexmire::LevelsPreset)

namespace Vexmire {

void LevelsPreset::LevelItem::Describe(Platform::TypeBuilder<LevelItem>& aType) {
    aType.Name("LevelsPreset.LevelItem");
    aType.Field("sceneName", &LevelItem::sceneName).Serialized();
    aType.Field("isAllowForRandomSelection", &LevelItem::isAllowForRandomSelection).Serialized();
}

void LevelsPreset::Describe(Platform::TypeBuilder<LevelsPreset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("levels", &LevelsPreset::levels).Serialized();
}

} // namespace Vexmire
