/*
 * Describes the templates of flying things, their advance quantities and their container to the
 * platform's type system as serialized fields, and registers the view type; launching, steering
 * and landing are left to the controller and the things themselves.
 */
#include "game/ui/hud/FlyingThingsView.h"

#include "platform/scene/Transform.h"

namespace Vexmire {

void FlyingThingsView::ThingItem::Describe(Platform::TypeBuilder<ThingItem>& aType) {
    aType.Name("FlyingThingsView.ThingItem");
    aType.Field("prefab", &ThingItem::prefab).Serialized();
    aType.Field("kind", &ThingItem::kind).Serialized();
    aType.Field("quantity", &ThingItem::quantity).Serialized();
}

void FlyingThingsView::Describe(Platform::TypeBuilder<FlyingThingsView>& aType) {
    aType.Base<HudLayer>();
    aType.Field("things", &FlyingThingsView::things).Serialized();
    aType.Field("thingsContainer", &FlyingThingsView::thingsContainer).Serialized();
}

PLATFORM_REGISTER_TYPE(FlyingThingsView)

} // namespace Vexmire
