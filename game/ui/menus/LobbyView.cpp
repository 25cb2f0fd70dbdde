/*
 * Describes the lobby view to the platform's type system and registers it. The names given in
 * Describe tie the serialized data to the two button references and the list of button records.
 */
#include "game/ui/menus/LobbyView.h"

#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void LobbyView::Describe(Platform::TypeBuilder<LobbyView>& aType) {
    aType.Base<FullScreenView>();
    aType.Field("playButton", &LobbyView::playButton).Serialized();
    aType.Field("exitButton", &LobbyView::exitButton).Serialized();
    aType.Field("buttons", &LobbyView::buttons).Serialized();
}

// Looks the component up again on each call, so nothing is cached here.
GamepadHelperView* LobbyView::GamepadHelper() const { return GetComponent<GamepadHelperView>(); }

PLATFORM_REGISTER_TYPE(LobbyView)

} // namespace Vexmire
