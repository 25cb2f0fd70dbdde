/*
 * Registers the panel's serialized settings and provides a chainable alpha setter.
 */
#include "platform/ui/Panel.h"

#include <algorithm>

namespace Platform {

Panel& Panel::SetAlpha(float aAlpha) {
    // Only this setter enforces the 0..1 range; code writing the public field directly must keep
    // to it.
    alpha = std::clamp(aAlpha, 0.0f, 1.0f);
    return *this;
}

void Panel::Describe(TypeBuilder<Panel>& aType) {
    aType.Base<SceneComponent>().Name("Panel");
    aType.Field("alpha", &Panel::alpha).Serialized();
    aType.Field("depth", &Panel::depth).Serialized();
    aType.Field("clipping", &Panel::clipping).Serialized();
    aType.Field("clipRegion", &Panel::clipRegion).Serialized();
}

PLATFORM_REGISTER_TYPE(Panel)

} // namespace Platform
