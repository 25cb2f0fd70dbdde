/*
 * Describes the improvement card asset, binding its kind, icon, text keys and background colour to
 * named fields. Title and description are described as keys, so the displayed text itself isn't
 * held in the asset.
 */
#include "game/core/data/ImprovementPreset.h"

PLATFORM_REGISTER_TYPE(Vexmire::ImprovementPreset)

namespace Vexmire {

void ImprovementPreset::Describe(Platform::TypeBuilder<ImprovementPreset>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("kind", &ImprovementPreset::kind).Serialized();
    aType.Field("icon", &ImprovementPreset::icon).Serialized();
    aType.Field("iconSize", &ImprovementPreset::iconSize).Serialized();
    aType.Field("titleKey", &ImprovementPreset::titleKey).Serialized();
    aType.Field("descKey", &ImprovementPreset::descKey).Serialized();
    aType.Field("backgroundColor", &ImprovementPreset::backgroundColor).Serialized();
}

} // namespace Vexmire
