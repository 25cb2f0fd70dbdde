/*
 * Registers Healing and serializes its three tuning fields; LastHealth and HealDelay stay out
 * because HealingSystem rewrites them during play.
 */
#include "game/player/combat/Healing.h"

PLATFORM_REGISTER_TYPE(Vexmire::Healing)

namespace Vexmire {

void Healing::Describe(Platform::TypeBuilder<Healing>& aType) {
    aType.Base<Platform::SceneComponent>().Name("Healing");
    aType.Field("healDelay", &Healing::healDelay).Serialized();
    aType.Field("healPerSec", &Healing::healPerSec).Serialized();
    aType.Field("healInterval", &Healing::healInterval).Serialized();
}

} // namespace Vexmire
