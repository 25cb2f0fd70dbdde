/*
 * Feeds the grain strength to the shader: the constructor hands the base class the shader's name
 * with the message for a missing shader, and SetProperties copies `value` into the material's
 * "_Value".
 */
#include "framework/effects/KelGrainFilter.h"

#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelGrainFilter)

KelGrainFilter::KelGrainFilter()
    : KelCameraFilter(SHADER_NAME, "KelGrainFilter can't find `Kelmont/Grain` shader!"), _Value(Platform::Shader::PropertyToId("_Value")) {}

void KelGrainFilter::SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) {
    (void)aSource;
    aMaterial.SetFloat(_Value, value);
}

void KelGrainFilter::Describe(Platform::TypeBuilder<KelGrainFilter>& aType) {
    aType.Base<KelCameraFilter>().Name("KelGrainFilter");
    aType.Field("value", &KelGrainFilter::value).Serialized();
}

} // namespace Kelmont::Filters
