/*
 * Blurs the picture, by default on a smaller temporary target that is then stretched over the
 * destination. The base image step calls SetProperties first and Render second, so both read
 * fastFilter to agree on the scale.
 */
#include "framework/effects/KelBlurMovieFilter.h"

#include "platform/render/Graphics.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelBlurMovieFilter)

KelBlurMovieFilter::KelBlurMovieFilter()
    : KelCameraFilter(SHADER_NAME, "KelBlurMovieFilter can't find Kelmont/BlurMovie shader!"),
      _ScreenResolution(Platform::Shader::PropertyToId("_ScreenResolution")), _Radius(Platform::Shader::PropertyToId("_Radius")),
      _Factor(Platform::Shader::PropertyToId("_Factor")) {}

void KelBlurMovieFilter::SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) {
    // Without a fixed resolution the shader gets the size of the full source, even when the pass
    // is drawn smaller.
    const Platform::ShaderVector size =
        fixedResolution ? Platform::ShaderVector{resolution.x, resolution.y, 0.0f, 0.0f}
                        : Platform::ShaderVector{static_cast<float>(aSource.Width()), static_cast<float>(aSource.Height()), 0.0f, 0.0f};
    aMaterial.SetVector(_ScreenResolution, size);
    // The radius shrinks with the target so the blur covers a similar share of the picture: 150
    // with fastFilter 2 becomes 75. Values below 1 count as 1, which avoids dividing by zero.
    aMaterial.SetFloat(_Radius, radius / static_cast<float>(fastFilter < 1 ? 1 : fastFilter));
    aMaterial.SetFloat(_Factor, factor);
}

void KelBlurMovieFilter::Render(const Platform::RenderTarget& aSource, Platform::RenderTarget& aDestination) {
    Platform::GraphicsDevice* device = Platform::GraphicsDevice::Current();
    if (fastFilter < 2 || device == nullptr) {
        _lastWidth = aDestination.Width();
        _lastHeight = aDestination.Height();
        KelCameraFilter::Render(aSource, aDestination);
        return;
    }
    // Integer division drops the remainder: 1921 / 2 is 960.
    _lastWidth = aSource.Width() / fastFilter;
    _lastHeight = aSource.Height() / fastFilter;
    // A source narrower than fastFilter divides to 0, so each side is raised to at least one
    // pixel.
    Platform::RenderTarget* working = device->GetTemporary(_lastWidth < 1 ? 1 : _lastWidth, _lastHeight < 1 ? 1 : _lastHeight);
    KelCameraFilter::Render(aSource, *working);
    Platform::Graphics::Blit(working->ColorTexture(), aDestination);
    // The target goes back only after the blit above has read it.
    device->ReleaseTemporary(working);
}

void KelBlurMovieFilter::Describe(Platform::TypeBuilder<KelBlurMovieFilter>& aType) {
    aType.Base<KelCameraFilter>().Name("KelBlurMovieFilter");
    aType.Field("fixedResolution", &KelBlurMovieFilter::fixedResolution).Serialized();
    aType.Field("resolution", &KelBlurMovieFilter::resolution).Serialized();
    aType.Field("radius", &KelBlurMovieFilter::radius).Serialized();
    aType.Field("factor", &KelBlurMovieFilter::factor).Serialized();
    aType.Field("fastFilter", &KelBlurMovieFilter::fastFilter).Serialized();
}

} // namespace Kelmont::Filters
