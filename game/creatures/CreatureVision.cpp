#include "game/creatures/CreatureVision.h"

#include "framework/core/KelEntity.h"
#include "game/creatures/CreatureIndicator.h"

PLATFORM_REGISTER_TYPE(Vexmire::CreatureVision)

namespace Vexmire {

void CreatureVision::Describe(Platform::TypeBuilder<CreatureVision>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("alarmIndicator", &CreatureVision::alarmIndicator).Serialized();
}

} // namespace Vexmire
