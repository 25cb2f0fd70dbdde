#include "game/ui/menus/LobbyView.h"

#include "platform/ui/UIEventListener.h"

namespace Vexmire {

void LobbyView::Describe(Platform::TypeBuilder<LobbyView>& aType) {
    aType.Base<UIElement>();
    aType.Field("playButton", &LobbyView::playButton).Serialized();
}

PLATFORM_REGISTER_TYPE(LobbyView)

} // namespace Vexmire
