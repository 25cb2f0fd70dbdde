/*
 * Describes the label templates, their advance quantities and their container to the platform's
 * type system as serialized fields, and registers the view type; there is no run-time logic here,
 * and the pooling and movement are done by the controller.
 */
#include "game/ui/hud/FlyingLabelsView.h"

#include "platform/scene/Transform.h"

namespace Vexmire {

void FlyingLabelsView::LabelItem::Describe(Platform::TypeBuilder<LabelItem>& aType) {
    aType.Name("FlyingLabelsView.LabelItem");
    aType.Field("prefab", &LabelItem::prefab).Serialized();
    aType.Field("kind", &LabelItem::kind).Serialized();
    aType.Field("quantity", &LabelItem::quantity).Serialized();
}

void FlyingLabelsView::Describe(Platform::TypeBuilder<FlyingLabelsView>& aType) {
    aType.Base<HudLayer>();
    aType.Field("labels", &FlyingLabelsView::labels).Serialized();
    aType.Field("labelsContainer", &FlyingLabelsView::labelsContainer).Serialized();
}

PLATFORM_REGISTER_TYPE(FlyingLabelsView)

} // namespace Vexmire
