/*
 * Describes the button view that the level-end and pause views derive from, giving its six button
 * references serialized names. A reference left unset is passed over when LevelScreenController
 * adds its click handlers, so a view may have fewer buttons.
 */
#include "game/ui/screens/LevelScreenView.h"

#include "game/ui/base/UIButtonTrigger.h"

namespace Vexmire {

void LevelScreenView::Describe(Platform::TypeBuilder<LevelScreenView>& aType) {
    aType.Base<UIElement>();
    aType.Field("continueButton", &LevelScreenView::continueButton).Serialized();
    aType.Field("restartButton", &LevelScreenView::restartButton).Serialized();
    aType.Field("exitButton", &LevelScreenView::exitButton).Serialized();
    aType.Field("closeButton", &LevelScreenView::closeButton).Serialized();
    aType.Field("settingsButton", &LevelScreenView::settingsButton).Serialized();
    aType.Field("achievementsButton", &LevelScreenView::achievementsButton).Serialized();
}

PLATFORM_REGISTER_TYPE(LevelScreenView)

} // namespace Vexmire
