#include "game/ui/menus/GDPRPopupView.h"

#include "game/ui/base/UIButtonTrigger.h"

namespace Vexmire {

void GDPRPopupView::Describe(Platform::TypeBuilder<GDPRPopupView>& aType) {
    aType.Base<UIElement>();
    aType.Field("acceptButton", &GDPRPopupView::acceptButton).Serialized();
    aType.Field("denyButton", &GDPRPopupView::denyButton).Serialized();
}

PLATFORM_REGISTER_TYPE(GDPRPopupView)

} // namespace Vexmire
