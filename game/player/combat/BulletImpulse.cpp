/*
 * Registers the `BulletImpulse` component with the type system and marks its designer fields as
 * serialized; the hit values that the damage system writes during play, such as `Direction` and
 * `ImpulseDelay`, are left out and so are not saved through this description.
 */
#include "game/player/combat/BulletImpulse.h"

PLATFORM_REGISTER_TYPE(Vexmire::BulletImpulse)

namespace Vexmire {

void BulletImpulse::Describe(Platform::TypeBuilder<BulletImpulse>& aType) {
    aType.Base<Platform::SceneComponent>().Name("BulletImpulse");
    aType.Field("impulseMask", &BulletImpulse::impulseMask).Serialized();
    aType.Field("ignoreTag", &BulletImpulse::ignoreTag).Serialized();
    aType.Field("kind", &BulletImpulse::kind).Serialized();
    aType.Field("radius", &BulletImpulse::radius).Serialized();
    aType.Field("startDecay", &BulletImpulse::startDecay).Serialized();
    aType.Field("pixelsPerUnit", &BulletImpulse::pixelsPerUnit).Serialized();
    aType.Field("minDistance", &BulletImpulse::minDistance).Serialized();
    aType.Field("headshotOffset", &BulletImpulse::headshotOffset).Serialized();
}

} // namespace Vexmire
