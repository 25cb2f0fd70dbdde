/*
 * Describes the magnet's ranges, force and switch as serialized fields and registers the type;
 * MagnetSystem reads them to pull and collect.
 */
#include "game/player/loot/Magnet.h"

namespace Vexmire {

void Magnet::Describe(Platform::TypeBuilder<Magnet>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("magnetRadius", &Magnet::magnetRadius).Serialized();
    aType.Field("hitRadius", &Magnet::hitRadius).Serialized();
    aType.Field("force", &Magnet::force).Serialized();
    aType.Field("isActive", &Magnet::isActive).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::Magnet)
