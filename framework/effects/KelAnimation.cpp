/*
 * Registers the animation asset type and describes its key and its frame list as serialized
 * fields.
 */
#include "framework/effects/KelAnimation.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelAnimation)

namespace Kelmont {

void KelAnimation::Describe(Platform::TypeBuilder<KelAnimation>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("key", &KelAnimation::key).Serialized();
    aType.Field("frames", &KelAnimation::frames).Serialized();
}

} // namespace Kelmont
