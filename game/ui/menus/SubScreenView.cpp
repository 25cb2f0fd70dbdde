/*
 * Registers the sub-screen view and serializes its close button, on top of what the full-screen
 * base describes.
 */
#include "game/ui/menus/SubScreenView.h"

#include "game/ui/base/UIButtonTrigger.h"

namespace Vexmire {

void SubScreenView::Describe(Platform::TypeBuilder<SubScreenView>& aType) {
    aType.Base<FullScreenView>();
    aType.Field("closeButton", &SubScreenView::closeButton).Serialized();
}

PLATFORM_REGISTER_TYPE(SubScreenView)

} // namespace Vexmire
