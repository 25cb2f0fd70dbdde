#include "platform/render/PostProcessing.h"

#include "platform/core/LogSink.h"
#include "platform/render/ColorLookup.h"
#include "platform/render/Graphics.h"
#include "platform/render/GraphicsDevice.h"

namespace Platform {
namespace {
const int kLutTex = ShaderProperty::ToId("_LutTex");
const int kLutAmount = ShaderProperty::ToId("_LutAmount");
const int kVignetteColor = ShaderProperty::ToId("_VignetteColor");
const int kBlurAmount = ShaderProperty::ToId("_BlurAmount");
} // namespace

bool PostProcessing::IsActive() const {
    return (lookupTexture && lookupAmount > 0.0f) || vignetteColor.a > 0.0f || blurAmount > 0.0f;
}

void PostProcessing::UpdateLookup() {
    if (lookupTexture.get() == _cubeSource && _cube && _cube->DeviceGeneration() == GraphicsDevice::Generation()) return;
    _cube.reset();
    _cubeSource = lookupTexture.get();
    if (!lookupTexture) return;
    const auto texels = ColorLookup::CubeFromStrip(lookupTexture->GetPixels());
    if (!texels) {
        if (_warnedFor != lookupTexture.get()) {
            LogSink::Write(LogSeverity::Warning, "[PostProcessing] `" + lookupTexture->GetName() + "` (" + std::to_string(lookupTexture->Width()) +
                                                     "x" + std::to_string(lookupTexture->Height()) +
                                                     ") is no colour lookup strip; colour grading is off");
            _warnedFor = lookupTexture.get();
        }
        return;
    }
    _cube = ColorLookup::MakeTexture(lookupTexture->Height(), *texels);
}

void PostProcessing::OnRenderImage(const RenderTarget& aSource, RenderTarget& aDestination) {
    if (!IsActive()) {
        Graphics::Blit(aSource.ColorTexture(), aDestination);
        return;
    }
    if (_generation != GraphicsDevice::Generation() || _material.GetShader() == nullptr) {
        _material = Material(Shader::Find("Hidden/PostProcessing"));
        _generation = GraphicsDevice::Generation();
    }
    UpdateLookup();
    _material.SetTexture(kLutTex, _cube.get());
    _material.SetFloat(kLutAmount, _cube ? lookupAmount : 0.0f);
    _material.SetVector(kVignetteColor, {vignetteColor.r, vignetteColor.g, vignetteColor.b, vignetteColor.a});
    _material.SetFloat(kBlurAmount, blurAmount);
    if (!Graphics::Blit(aSource.ColorTexture(), aDestination, &_material)) Graphics::Blit(aSource.ColorTexture(), aDestination);
}

void PostProcessing::Describe(TypeBuilder<PostProcessing>& aType) {
    aType.Base<ImageEffect>().Name("PostProcessing");
    aType.Field("lookupTexture", &PostProcessing::lookupTexture).Serialized();
    aType.Field("lookupAmount", &PostProcessing::lookupAmount).Serialized();
    aType.Field("vignetteColor", &PostProcessing::vignetteColor).Serialized();
    aType.Field("blurAmount", &PostProcessing::blurAmount).Serialized();
}

PLATFORM_REGISTER_TYPE(PostProcessing)

} // namespace Platform
