#include "game/ui/hud/TransitionView.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

namespace Vexmire {

void TransitionView::Describe(Platform::TypeBuilder<TransitionView>& aType) {
    aType.Base<UIElement>();
    aType.Field("preloader", &TransitionView::preloader).Serialized();
    aType.Field("picture", &TransitionView::picture).Serialized();
    aType.Field("lblTip", &TransitionView::lblTip).Serialized();
}

PLATFORM_REGISTER_TYPE(TransitionView)

} // namespace Vexmire
