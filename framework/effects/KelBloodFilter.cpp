/*
 * Feeds thirteen public floats and one loaded texture to a full-screen shader pass that the base
 * class drives. The base start step calls StartResources once, and each image step then asks
 * IsActive and, when it is true, calls SetProperties before drawing. Property ids are looked up
 * once in the constructor, so the per-frame work passes integers instead of names.
 */
#include "framework/effects/KelBloodFilter.h"

#include "framework/effects/KelFilterTextures.h"
#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelBloodFilter)

namespace {
int Id(const char* aName) { return Platform::Shader::PropertyToId(aName); }
} // namespace

KelBloodFilter::KelBloodFilter()
    : KelCameraFilter(SHADER_NAME, "KelBloodFilter can't find the `Kelmont/BloodFade` shader!"), _Value(Id("_Value")),
      _Value2(Id("_Value2")), _Value3(Id("_Value3")), _Value4(Id("_Value4")), _Value5(Id("_Value5")), _Value6(Id("_Value6")),
      _Value7(Id("_Value7")), _Value8(Id("_Value8")), _Value9(Id("_Value9")), _Value10(Id("_Value10")), _Value11(Id("_Value11")),
      _Value12(Id("_Value12")), _Value13(Id("_Value13")), _MainTex2(Id("_MainTex2")) {}

bool KelBloodFilter::IsActive() const {
    // lightReflect is left out of this list, so it cannot make the filter draw by itself. hitLeft
    // starts at 1, so a new filter is active until that value is lowered.
    for (float value : {hitLeft, hitUp, hitRight, hitDown, bloodHitLeft, bloodHitUp, bloodHitRight, bloodHitDown, hitFull, bloodHitFull1,
                        bloodHitFull2, bloodHitFull3}) {
        if (value > 0.0f)
            return true;
    }
    return false;
}

KelBloodFilter& KelBloodFilter::SetWarningLevel(float aLevel) {
    // A level of 2 gives hitFull 1 and 0.25 on each side, and 0.6 gives 0.6 and 0.15. The blood
    // values are left alone, so level 0 silences the filter only when they are 0 too.
    const float level = aLevel > 1.0f ? 1.0f : aLevel;
    hitFull = level;
    hitLeft = hitUp = hitRight = hitDown = level * 0.25f;
    return *this;
}

bool KelBloodFilter::StartResources() {
    // A missing texture returns false, which stops the start step before the material is made, and
    // the picture is then copied unchanged.
    texture = LoadFilterTexture(TEXTURE_NAME, "KelBloodFilter can't find BloodFadeTexture texture!");
    return texture != nullptr;
}

void KelBloodFilter::SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) {
    (void)aSource;
    // lightReflect takes the first slot, so the hit values begin at _Value2. The order here is the
    // contract with the shader.
    aMaterial.SetFloat(_Value, lightReflect);
    aMaterial.SetFloat(_Value2, hitLeft).SetFloat(_Value3, hitUp).SetFloat(_Value4, hitRight).SetFloat(_Value5, hitDown);
    aMaterial.SetFloat(_Value6, bloodHitLeft)
        .SetFloat(_Value7, bloodHitUp)
        .SetFloat(_Value8, bloodHitRight)
        .SetFloat(_Value9, bloodHitDown);
    aMaterial.SetFloat(_Value10, hitFull)
        .SetFloat(_Value11, bloodHitFull1)
        .SetFloat(_Value12, bloodHitFull2)
        .SetFloat(_Value13, bloodHitFull3);
    aMaterial.SetTexture(_MainTex2, texture.get());
}

void KelBloodFilter::Describe(Platform::TypeBuilder<KelBloodFilter>& aType) {
    // The texture is not described because StartResources loads it by name.
    aType.Base<KelCameraFilter>().Name("KelBloodFilter");
    aType.Field("hitLeft", &KelBloodFilter::hitLeft).Serialized();
    aType.Field("hitUp", &KelBloodFilter::hitUp).Serialized();
    aType.Field("hitRight", &KelBloodFilter::hitRight).Serialized();
    aType.Field("hitDown", &KelBloodFilter::hitDown).Serialized();
    aType.Field("bloodHitLeft", &KelBloodFilter::bloodHitLeft).Serialized();
    aType.Field("bloodHitUp", &KelBloodFilter::bloodHitUp).Serialized();
    aType.Field("bloodHitRight", &KelBloodFilter::bloodHitRight).Serialized();
    aType.Field("bloodHitDown", &KelBloodFilter::bloodHitDown).Serialized();
    aType.Field("hitFull", &KelBloodFilter::hitFull).Serialized();
    aType.Field("bloodHitFull1", &KelBloodFilter::bloodHitFull1).Serialized();
    aType.Field("bloodHitFull2", &KelBloodFilter::bloodHitFull2).Serialized();
    aType.Field("bloodHitFull3", &KelBloodFilter::bloodHitFull3).Serialized();
    aType.Field("lightReflect", &KelBloodFilter::lightReflect).Serialized();
}

} // namespace Kelmont::Filters
