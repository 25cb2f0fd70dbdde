/*
 * Turns the two offsets into world x limits once, at wake, so the strip stays at the start point
 * while the creature moves: waking at x 10 with the default offsets gives 9.5 to 10.5.
 */
#include "game/creatures/CreatureLimit.h"

#include "platform/scene/Transform.h"

namespace Vexmire {

void CreatureLimit::OnWake() {
    const float x = GetTransform().Position().x;
    _lowerLimit = x + lowerLimit;
    _upperLimit = x + upperLimit;
}

void CreatureLimit::Describe(Platform::TypeBuilder<CreatureLimit>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("limitEnabled", &CreatureLimit::limitEnabled).Serialized();
    aType.Field("lowerLimit", &CreatureLimit::lowerLimit).Serialized();
    aType.Field("upperLimit", &CreatureLimit::upperLimit).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CreatureLimit)
