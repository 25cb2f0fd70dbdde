#include "game/ui/hud/GamepadHelperView.h"

namespace Vexmire {

void GamepadHelperView::Describe(Platform::TypeBuilder<GamepadHelperView>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("defaultElement", &GamepadHelperView::defaultElement).Serialized();
}

PLATFORM_REGISTER_TYPE(GamepadHelperView)

} // namespace Vexmire
