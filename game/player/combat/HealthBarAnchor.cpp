/*
 * Registers the anchor component as a platform type and serializes its single reference, so a
 * level can store it.
 */
#include "game/player/combat/HealthBarAnchor.h"

PLATFORM_REGISTER_TYPE(Vexmire::HealthBarAnchor)

namespace Vexmire {

void HealthBarAnchor::Describe(Platform::TypeBuilder<HealthBarAnchor>& aType) {
    aType.Base<Platform::SceneComponent>().Name("HealthBarAnchor");
    aType.Field("anchorPoint", &HealthBarAnchor::anchorPoint).Serialized();
}

} // namespace Vexmire
