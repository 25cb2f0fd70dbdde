#include "game/ui/base/ResizeScreenHandler.h"

namespace Vexmire {

void ResizeScreenHandler::Describe(Platform::TypeBuilder<ResizeScreenHandler>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("defaultScreenWidth", &ResizeScreenHandler::defaultScreenWidth).Serialized();
    aType.Field("defaultScreenHeight", &ResizeScreenHandler::defaultScreenHeight).Serialized();
}

PLATFORM_REGISTER_TYPE(ResizeScreenHandler)

} // namespace Vexmire
