/*
 * Feeds the letterbox shader with the filter's size, smooth and colour values. The constructor
 * names the shader and looks up the property ids, SetProperties copies the fields into the
 * material, and ClockDeltaTime chooses which frame time the clock is given.
 */
#include "framework/effects/KelWideScreenFilter.h"

#include "platform/core/Time.h"
#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelWideScreenFilter)

KelWideScreenFilter::KelWideScreenFilter()
    : KelCameraFilter(SHADER_NAME, "KelWideScreenFilter can't find `Kelmont/WideScreenHorizontal` shader!"),
      _Size(Platform::Shader::PropertyToId("_Size")), _Smooth(Platform::Shader::PropertyToId("_Smooth")),
      _Color(Platform::Shader::PropertyToId("_Color")) {}

// Unscaled time ignores the game's time scale, so the clock keeps its pace in slow motion.
float KelWideScreenFilter::ClockDeltaTime() const {
    return _unscaledTime ? Platform::Time::UnscaledDeltaTime() : Platform::Time::DeltaTime();
}

void KelWideScreenFilter::SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) {
    (void)aSource;
    aMaterial.SetFloat(_Size, size).SetFloat(_Smooth, smooth).SetColor(_Color, color);
}

void KelWideScreenFilter::Describe(Platform::TypeBuilder<KelWideScreenFilter>& aType) {
    aType.Base<KelCameraFilter>().Name("KelWideScreenFilter");
    aType.Field("size", &KelWideScreenFilter::size).Serialized();
    aType.Field("smooth", &KelWideScreenFilter::smooth).Serialized();
    aType.Field("color", &KelWideScreenFilter::color).Serialized();
    // Serialized although private, so data can set it as well as SetUpdate.
    aType.Field("_unscaledTime", &KelWideScreenFilter::_unscaledTime).Serialized();
}

} // namespace Kelmont::Filters
