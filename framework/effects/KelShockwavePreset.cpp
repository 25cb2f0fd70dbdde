/*
 * Registers the shock wave preset as an asset type and binds its fields to the names under which
 * they are serialized.
 */
#include "framework/effects/KelShockwavePreset.h"

PLATFORM_REGISTER_TYPE(Kelmont::Filters::KelShockwavePreset)

namespace Kelmont::Filters {

void KelShockwavePreset::Describe(Platform::TypeBuilder<KelShockwavePreset>& aType) {
    // This is the `type` value that asset files carry, so the two must stay the same.
    aType.Base<Platform::Asset>().Name("KelShockwavePreset");
    aType.Field("startRadius", &KelShockwavePreset::startRadius).Serialized();
    aType.Field("endRadius", &KelShockwavePreset::endRadius).Serialized();
    aType.Field("startDepth", &KelShockwavePreset::startDepth).Serialized();
    aType.Field("endDepth", &KelShockwavePreset::endDepth).Serialized();
    aType.Field("duration", &KelShockwavePreset::duration).Serialized();
    aType.Field("animation", &KelShockwavePreset::animation).Serialized();
}

} // namespace Kelmont::Filters
