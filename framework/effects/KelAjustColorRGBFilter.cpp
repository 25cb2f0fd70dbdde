/*
 * Sends three channel settings and a brightness to the material of a camera filter. Property ids
 * are looked up once in the constructor, and SetProperties reads the fields anew at each call.
 */
#include "framework/effects/KelAjustColorRGBFilter.h"

#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelAjustColorRGBFilter)

KelAjustColorRGBFilter::KelAjustColorRGBFilter()
    : KelCameraFilter(SHADER_NAME, "KelAjustColorRGBFilter can't find the `Kelmont/AdjustColorRGB` Shader!"),
      _Red(Platform::Shader::PropertyToId("_Red")), _Green(Platform::Shader::PropertyToId("_Green")),
      _Blue(Platform::Shader::PropertyToId("_Blue")), _Bright(Platform::Shader::PropertyToId("_Bright")) {}

void KelAjustColorRGBFilter::SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) {
    (void)aSource;
    // Percent to factor, without clamping: 25 is sent as 0.25 and -50 as -0.5. The source picture
    // plays no part.
    aMaterial.SetFloat(_Red, red / 100.0f);
    aMaterial.SetFloat(_Green, green / 100.0f);
    aMaterial.SetFloat(_Blue, blue / 100.0f);
    aMaterial.SetFloat(_Bright, brightness / 100.0f);
}

void KelAjustColorRGBFilter::Describe(Platform::TypeBuilder<KelAjustColorRGBFilter>& aType) {
    // The four fields share one type, so the compiler cannot catch a name paired with the wrong
    // member.
    aType.Base<KelCameraFilter>().Name("KelAjustColorRGBFilter");
    aType.Field("red", &KelAjustColorRGBFilter::red).Serialized();
    aType.Field("green", &KelAjustColorRGBFilter::green).Serialized();
    aType.Field("blue", &KelAjustColorRGBFilter::blue).Serialized();
    aType.Field("brightness", &KelAjustColorRGBFilter::brightness).Serialized();
}

} // namespace Kelmont::Filters
