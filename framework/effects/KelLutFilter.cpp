/*
 * Grades the picture through a 3D colour table. Convert unrolls a flat strip into RGBA bytes, or
 * SetIdentityLut computes them, and both hand the bytes to MakeLut, which keeps them beside the
 * table. SetProperties builds the table on first use and passes it to the material with the four
 * strengths; Render then draws with that material, or copies the picture when there is no table.
 */
#include "framework/effects/KelLutFilter.h"

#include <cmath>

#include "framework/log/K.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace Kelmont::Filters {

PLATFORM_REGISTER_TYPE(KelLutFilter)

KelLutFilter::KelLutFilter()
    : KelCameraFilter(SHADER_NAME, "KelLutFilter can't find `Kelmont/LutFilter` shader!"),
      _LutTex(Platform::Shader::PropertyToId("_LutTex")), _Blend(Platform::Shader::PropertyToId("_Blend")),
      _Intensity(Platform::Shader::PropertyToId("_Intensity")), _Extra(Platform::Shader::PropertyToId("_Extra")),
      _Extra2(Platform::Shader::PropertyToId("_Extra2")) {}

bool KelLutFilter::ValidDimensions(const Platform::Texture2D* aTexture2D) {
    if (aTexture2D == nullptr)
        return false;
    // The floor lets a strip be somewhat wider than the square of its height: 256 x 16 passes, and
    // so does 260 x 16, since sqrt(260) is about 16.1. A 1024-wide strip needs height 32.
    return aTexture2D->Height() == static_cast<int>(std::floor(std::sqrt(static_cast<double>(aTexture2D->Width()))));
}

void KelLutFilter::SetIdentityLut() {
    constexpr int n = 16;
    std::vector<uint8_t> texels(static_cast<size_t>(n) * n * n * 4);
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                // Red runs fastest, then green, then blue, four bytes a texel: i = 1, j = 2, k = 3
                // gives texel 1 + 32 + 768 = 801, byte 3204.
                uint8_t* out = texels.data() + (static_cast<size_t>(i) + j * n + k * n * n) * 4;
                out[0] = static_cast<uint8_t>(i * 17); // i / 15 in bytes
                out[1] = static_cast<uint8_t>(j * 17);
                out[2] = static_cast<uint8_t>(k * 17);
                out[3] = 255;
            }
        }
    }
    MakeLut(n, std::move(texels));
}

void KelLutFilter::Convert(const Platform::Texture2D* aTexture2D) {
    if (aTexture2D == nullptr) {
        SetIdentityLut();
        return;
    }
    if (!ValidDimensions(aTexture2D)) {
        K::Warning("The given 2D texture `" + aTexture2D->GetName() + "` cannot be used as a 3D LUT.");
        return;
    }
    // Slice k sits at columns k*N .. k*N+N-1; row j of the picture (from the top) is green step j.
    // Rows are read with the strip's own width, so a strip wider than N^2 uses its first N^2 columns.
    const Platform::Image& pixels = aTexture2D->GetPixels();
    // The height is the table's edge. ValidDimensions has ensured that n * n is at most the width,
    // so the largest column read below, n * n - 1, lies inside the strip.
    const int n = aTexture2D->Height();
    std::vector<uint8_t> texels(static_cast<size_t>(n) * n * n * 4);
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const uint8_t* in = pixels.At(k * n + i, j);
                uint8_t* out = texels.data() + (static_cast<size_t>(i) + j * n + k * n * n) * 4;
                for (int c = 0; c < 4; ++c)
                    out[c] = in[c];
            }
        }
    }
    MakeLut(n, std::move(texels));
}

void KelLutFilter::MakeLut(int aSize, std::vector<uint8_t> aTexels) {
    // The old table goes before its bytes are replaced, so at no point does a table stand beside
    // texels it wasn't built from.
    _3Dlut.reset();
    _texels = std::move(aTexels);
    _3Dlut = std::make_unique<Platform::Texture3D>(aSize, _texels);
}

void KelLutFilter::SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) {
    (void)aSource;
    // Built only while there is no table: assigning another `lutTexture` later changes nothing
    // until Convert is called with it.
    if (!_3Dlut)
        Convert(lutTexture.get());
    if (!_3Dlut)
        return;
    _3Dlut->SetWrapMode(Platform::WrapMode::Clamp);
    aMaterial.SetTexture(_LutTex, _3Dlut.get());
    aMaterial.SetFloat(_Blend, blend)
        .SetFloat(_Intensity, originalIntensity)
        .SetFloat(_Extra, resultIntensity)
        .SetFloat(_Extra2, finalIntensity);
}

void KelLutFilter::Render(const Platform::RenderTarget& aSource, Platform::RenderTarget& aDestination) {
    // Without a table (a strip of the wrong shape) there is nothing to grade with: a plain copy.
    const int pass = Platform::Graphics::ActiveColorSpace() == Platform::Graphics::ColorSpace::Linear ? 1 : 0;
    // The table is tested first, so the material isn't used without one. If the graded draw
    // reports failure, the plain copy still fills the destination. Linear colour space uses shader
    // pass 1, others pass 0.
    if (!_3Dlut || !Platform::Graphics::Blit(aSource.ColorTexture(), aDestination, _material.get(), pass))
        Platform::Graphics::Blit(aSource.ColorTexture(), aDestination);
}

void KelLutFilter::Describe(Platform::TypeBuilder<KelLutFilter>& aType) {
    aType.Base<KelCameraFilter>().Name("KelLutFilter");
    aType.Field("lutTexture", &KelLutFilter::lutTexture).Serialized();
    aType.Field("blend", &KelLutFilter::blend).Serialized();
    aType.Field("originalIntensity", &KelLutFilter::originalIntensity).Serialized();
    aType.Field("resultIntensity", &KelLutFilter::resultIntensity).Serialized();
    aType.Field("finalIntensity", &KelLutFilter::finalIntensity).Serialized();
}

} // namespace Kelmont::Filters
