/*
 * Draws a textured, coloured vignette by filling in a shader's inputs. The constructor passes the
 * shader name and an error text to the base filter and looks up the property ids once.
 * StartResources then loads the texture, and SetProperties copies it, together with the strengths
 * and the colour, from the fields into the material.
 */
#include "framework/effects/KelVignettingFilter.h"

#include "framework/effects/KelFilterTextures.h"
#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelVignettingFilter)

KelVignettingFilter::KelVignettingFilter()
    : KelCameraFilter(SHADER_NAME, "KelVignettingFilter can't `Kelmont/Vignetting` not found!"),
      _Vignette(Platform::Shader::PropertyToId("Vignette")), _Vignetting(Platform::Shader::PropertyToId("_Vignetting")),
      _Vignetting2(Platform::Shader::PropertyToId("_Vignetting2")), _VignettingDirt(Platform::Shader::PropertyToId("_VignettingDirt")),
      _VignettingColor(Platform::Shader::PropertyToId("_VignettingColor")) {}

// The result tells the caller whether the texture was found, as SetProperties has nothing to bind
// without it.
bool KelVignettingFilter::StartResources() {
    texture = LoadFilterTexture(TEXTURE_NAME, "KelVignettingFilter can't `VignettingTexture` not found!");
    return texture != nullptr;
}

void KelVignettingFilter::SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) {
    (void)aSource;
    // The fields are read afresh on each call, so a changed value shows the next time the material
    // is filled.
    aMaterial.SetTexture(_Vignette, texture.get());
    aMaterial.SetFloat(_Vignetting, vignetting).SetFloat(_Vignetting2, vignettingFull).SetFloat(_VignettingDirt, vignettingDirt);
    aMaterial.SetColor(_VignettingColor, vignettingColor);
}

void KelVignettingFilter::Describe(Platform::TypeBuilder<KelVignettingFilter>& aType) {
    aType.Base<KelCameraFilter>().Name("KelVignettingFilter");
    aType.Field("vignetting", &KelVignettingFilter::vignetting).Serialized();
    aType.Field("vignettingFull", &KelVignettingFilter::vignettingFull).Serialized();
    aType.Field("vignettingDirt", &KelVignettingFilter::vignettingDirt).Serialized();
    aType.Field("vignettingColor", &KelVignettingFilter::vignettingColor).Serialized();
}

} // namespace Kelmont::Filters
