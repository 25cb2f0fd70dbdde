#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/effects/KelCameraFilter.h"
#include "platform/render/Texture.h"

namespace Kelmont::Filters {

/// Colour grading by a look-up table: `lutTexture` is a strip of N slices of N x N side by side
/// (slice k holds blue step k, red left to right, green from the top row down), turned once into
/// the 3D table `_3Dlut`. Keeps no clock.
class KelLutFilter : public KelCameraFilter {
public:
    static constexpr const char* SHADER_NAME = "Kelmont/LutFilter";

    std::shared_ptr<Platform::Texture2D> lutTexture;
    float blend = 1.0f;
    float originalIntensity = 1.0f;
    float resultIntensity = 0.0f;
    float finalIntensity = 0.0f;

    KelLutFilter();
    /// Builds `_3Dlut` from a strip; none gives the identity. A strip that fails
    /// `ValidDimensions` is reported and leaves the table as it was.
    void Convert(const Platform::Texture2D* aTexture2D);
    /// The 16 x 16 x 16 identity table.
    void SetIdentityLut();
    /// True when the strip's height is floor(sqrt(its width)).
    [[nodiscard]] static bool ValidDimensions(const Platform::Texture2D* aTexture2D);

    [[nodiscard]] const Platform::Texture3D* Lut() const { return _3Dlut.get(); }
    /// The table's colours, RGBA bytes, red fastest, then green, then blue.
    [[nodiscard]] const std::vector<uint8_t>& LutTexels() const { return _texels; }

    static void Describe(Platform::TypeBuilder<KelLutFilter>& aType);

protected:
    [[nodiscard]] bool HasClock() const override { return false; }
    void SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) override;
    void Render(const Platform::RenderTarget& aSource, Platform::RenderTarget& aDestination) override;

private:
    void MakeLut(int aSize, std::vector<uint8_t> aTexels);

    std::unique_ptr<Platform::Texture3D> _3Dlut;
    std::vector<uint8_t> _texels;
    int _LutTex, _Blend, _Intensity, _Extra, _Extra2;
};

} // namespace Kelmont::Filters
