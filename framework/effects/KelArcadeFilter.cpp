/*
 * Drives an interference shader from four settings and the size of the picture being filtered. The
 * ids come from the constructor; SetProperties supplies the values, including the resolution,
 * which is not a setting but is taken from the source.
 */
#include "framework/effects/KelArcadeFilter.h"

#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelArcadeFilter)

KelArcadeFilter::KelArcadeFilter()
    : KelCameraFilter(SHADER_NAME, "KelArcadeFilter can't find the `Kelmont/Arcade` shader!"),
      _Size(Platform::Shader::PropertyToId("_Size")), _Speed(Platform::Shader::PropertyToId("_Speed")),
      _Contrast(Platform::Shader::PropertyToId("_Contrast")), _Value(Platform::Shader::PropertyToId("_Value")),
      _ScreenResolution(Platform::Shader::PropertyToId("_ScreenResolution")) {}

void KelArcadeFilter::SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) {
    // These four go to the shader unscaled; they are not percentages as in the colour filters.
    aMaterial.SetFloat(_Size, interferanceSize);
    aMaterial.SetFloat(_Speed, interferanceSpeed);
    aMaterial.SetFloat(_Contrast, contrast);
    aMaterial.SetFloat(_Value, value);
    // Read from the source at each call, so a change of size is followed. A 1920 x 1080 source
    // gives (1920, 1080, 0, 0); the last two parts are filler.
    aMaterial.SetVector(_ScreenResolution,
                        Platform::ShaderVector{static_cast<float>(aSource.Width()), static_cast<float>(aSource.Height()), 0.0f, 0.0f});
}

void KelArcadeFilter::Describe(Platform::TypeBuilder<KelArcadeFilter>& aType) {
    aType.Base<KelCameraFilter>().Name("KelArcadeFilter");
    aType.Field("interferanceSize", &KelArcadeFilter::interferanceSize).Serialized();
    aType.Field("interferanceSpeed", &KelArcadeFilter::interferanceSpeed).Serialized();
    aType.Field("contrast", &KelArcadeFilter::contrast).Serialized();
    aType.Field("value", &KelArcadeFilter::value).Serialized();
}

} // namespace Kelmont::Filters
