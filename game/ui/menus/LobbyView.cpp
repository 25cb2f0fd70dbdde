#include "game/ui/menus/LobbyView.h"

#include "game/ui/base/UIButtonTrigger.h"

namespace Vexmire {

void LobbyView::Describe(Platform::TypeBuilder<LobbyView>& aType) {
    aType.Base<FullScreenView>();
    aType.Field("playButton", &LobbyView::playButton).Serialized();
}

PLATFORM_REGISTER_TYPE(LobbyView)

} // namespace Vexmire
