/*
 * Applies blur, colour lookup and vignette to a rendered picture as a chain of blits.
 * OnRenderImage first brings the materials and the lookup cube in line with the current device
 * generation, then gathers the passes that have an effect and runs them through temporary targets
 * into the destination. With no passes or no device it makes a plain copy.
 */
#include "platform/render/PostProcessing.h"

#include <array>
#include <span>
#include <vector>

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

bool PostProcessing::IsActive() const { return (lookupTexture && lookupAmount > 0.0f) || vignetteColor.a > 0.0f || blurAmount > 0.0f; }

// Rebuilds the cube when the strip is another object or the device generation has changed. Strips
// are compared by address, not by content.
void PostProcessing::UpdateLookup() {
    if (lookupTexture.get() == _cubeSource && _cube && _cube->DeviceGeneration() == GraphicsDevice::Generation())
        return;
    // Cleared first, so each early return below leaves no cube and the lookup pass is left out.
    _cube.reset();
    _cubeSource = lookupTexture.get();
    if (!lookupTexture)
        return;
    const auto texels = ColorLookup::CubeFromStrip(lookupTexture->GetPixels());
    if (!texels) {
        // A rejected strip leaves _cube empty and is tried again at the next call; _warnedFor
        // keeps the warning from repeating for it.
        if (_warnedFor != lookupTexture.get()) {
            LogSink::Write(LogSeverity::Warning,
                           "[PostProcessing] `" + lookupTexture->GetName() + "` (" + std::to_string(lookupTexture->Width()) + "x" +
                               std::to_string(lookupTexture->Height()) + ") is no colour lookup strip; colour grading is off");
            _warnedFor = lookupTexture.get();
        }
        return;
    }
    // The strip's height is the cube's edge: a 1024x32 strip makes a cube of 32 texels a side.
    _cube = ColorLookup::MakeTexture(lookupTexture->Height(), *texels);
}

// Only the shader of _vignette, the last one assigned, is tested on behalf of all three materials.
void PostProcessing::EnsureMaterials() {
    if (_generation == GraphicsDevice::Generation() && _vignette.GetShader() != nullptr)
        return;
    _blur = Material(Shader::Find("Hidden/PostBlur"));
    _lookup = Material(Shader::Find("Hidden/PostLookup"));
    _vignette = Material(Shader::Find("Hidden/PostVignette"));
    _generation = GraphicsDevice::Generation();
}

void PostProcessing::OnRenderImage(const RenderTarget& aSource, RenderTarget& aDestination) {
    EnsureMaterials();
    UpdateLookup();
    // Only the passes that change something, in order: blur, colour lookup, vignette.
    std::array<const Material*, 3> passList{};
    size_t passCount = 0;
    // The array has one slot for each add below, so a further pass needs a larger array.
    const auto add = [&](const Material* aPass) { passList[passCount++] = aPass; };
    if (blurAmount > 0.0f)
        add(&_blur.SetFloat(kBlurAmount, blurAmount));
    // Tests the cube and not the strip, so a rejected strip adds no pass.
    if (_cube && lookupAmount > 0.0f)
        add(&_lookup.SetTexture(kLutTex, _cube.get()).SetFloat(kLutAmount, lookupAmount));
    if (vignetteColor.a > 0.0f) {
        add(&_vignette.SetColor(kVignetteColor, vignetteColor));
    }
    const std::span<const Material* const> passes(passList.data(), passCount);
    GraphicsDevice* device = GraphicsDevice::Current();
    if (passes.empty() || device == nullptr) {
        Graphics::Blit(aSource.ColorTexture(), aDestination);
        return;
    }
    const RenderTarget* source = &aSource;
    RenderTarget* temporary = nullptr;
    for (size_t i = 0; i < passes.size(); ++i) {
        // The last pass writes straight to the destination. Three passes go from the source to a
        // first temporary, a second one and then the destination; a single pass needs no
        // temporary.
        RenderTarget* target = i + 1 == passes.size() ? &aDestination : device->GetTemporary(aDestination.Width(), aDestination.Height());
        // If a pass fails, a plain copy takes its place so that the next one still has a picture
        // to read.
        if (!Graphics::Blit(source->ColorTexture(), *target, passes[i]))
            Graphics::Blit(source->ColorTexture(), *target);
        // This is the previous pass's target, which the blit above has just read; released sooner,
        // it could be handed out again as the new target. After the last pass temporary is null,
        // so none is left to release.
        if (temporary != nullptr)
            device->ReleaseTemporary(temporary);
        temporary = target != &aDestination ? target : nullptr;
        source = target;
    }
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
