/*
 * Passes a colour matrix and three contrasts to the material of a camera filter. The constructor
 * gives the base class the shader name and the message for a missing shader, and looks up the
 * property ids once. SetProperties then writes the current settings under those ids, so a changed
 * field takes effect the next time it is called.
 */
#include "framework/effects/KelAjustColorFilter.h"

#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelAjustColorFilter)

KelAjustColorFilter::KelAjustColorFilter()
    : KelCameraFilter(SHADER_NAME, "KelAjustColorFilter can't find the `Kelmont/AjustColorFull` shader!"),
      _Red_R(Platform::Shader::PropertyToId("_Red_R")), _Red_G(Platform::Shader::PropertyToId("_Red_G")),
      _Red_B(Platform::Shader::PropertyToId("_Red_B")), _Red_C(Platform::Shader::PropertyToId("_Red_C")),
      _Green_R(Platform::Shader::PropertyToId("_Green_R")), _Green_G(Platform::Shader::PropertyToId("_Green_G")),
      _Green_B(Platform::Shader::PropertyToId("_Green_B")), _Green_C(Platform::Shader::PropertyToId("_Green_C")),
      _Blue_R(Platform::Shader::PropertyToId("_Blue_R")), _Blue_G(Platform::Shader::PropertyToId("_Blue_G")),
      _Blue_B(Platform::Shader::PropertyToId("_Blue_B")), _Blue_C(Platform::Shader::PropertyToId("_Blue_C")) {}

void KelAjustColorFilter::SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) {
    (void)aSource;
    // Percent becomes a factor: 100 gives 1.0 and 50 gives 0.5. Nothing is clamped here, so
    // negative values and values above 100 reach the shader as they are.
    aMaterial.SetFloat(_Red_R, redR / 100.0f);
    aMaterial.SetFloat(_Red_G, redG / 100.0f);
    aMaterial.SetFloat(_Red_B, redB / 100.0f);
    aMaterial.SetFloat(_Green_R, greenR / 100.0f);
    aMaterial.SetFloat(_Green_G, greenG / 100.0f);
    aMaterial.SetFloat(_Green_B, greenB / 100.0f);
    aMaterial.SetFloat(_Blue_R, blueR / 100.0f);
    aMaterial.SetFloat(_Blue_G, blueG / 100.0f);
    aMaterial.SetFloat(_Blue_B, blueB / 100.0f);
    // Contrasts are scaled in the same way, so the default 0 is sent as 0.0.
    aMaterial.SetFloat(_Red_C, redContrast / 100.0f);
    aMaterial.SetFloat(_Green_C, greenContrast / 100.0f);
    aMaterial.SetFloat(_Blue_C, blueContrast / 100.0f);
}

void KelAjustColorFilter::Describe(Platform::TypeBuilder<KelAjustColorFilter>& aType) {
    // Each string below is paired with its member by hand. All twelve members are floats, so a
    // mixed-up pair would still compile; check both sides when adding or renaming a field.
    aType.Base<KelCameraFilter>().Name("KelAjustColorFilter");
    aType.Field("redR", &KelAjustColorFilter::redR).Serialized();
    aType.Field("redG", &KelAjustColorFilter::redG).Serialized();
    aType.Field("redB", &KelAjustColorFilter::redB).Serialized();
    aType.Field("redContrast", &KelAjustColorFilter::redContrast).Serialized();
    aType.Field("greenR", &KelAjustColorFilter::greenR).Serialized();
    aType.Field("greenG", &KelAjustColorFilter::greenG).Serialized();
    aType.Field("greenB", &KelAjustColorFilter::greenB).Serialized();
    aType.Field("greenContrast", &KelAjustColorFilter::greenContrast).Serialized();
    aType.Field("blueR", &KelAjustColorFilter::blueR).Serialized();
    aType.Field("blueG", &KelAjustColorFilter::blueG).Serialized();
    aType.Field("blueB", &KelAjustColorFilter::blueB).Serialized();
    aType.Field("blueContrast", &KelAjustColorFilter::blueContrast).Serialized();
}

} // namespace Kelmont::Filters
