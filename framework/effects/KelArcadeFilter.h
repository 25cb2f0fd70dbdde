/*
 * Declares a camera filter with four raw shader settings; the resolution it also sends has an id
 * here but no field.
 */
#pragma once
#include "framework/effects/KelCameraFilter.h"

namespace Kelmont::Filters {

/// An interference screen over the picture.
class KelArcadeFilter : public KelCameraFilter {
public:
    static constexpr const char* SHADER_NAME = "Kelmont/Arcade";

    // Passed on as they stand, so a value of 1 means 1.0 in the shader.
    float interferanceSize = 1.0f;
    float interferanceSpeed = 0.5f;
    float contrast = 1.0f;
    float value = 1.1f;

    KelArcadeFilter();
    static void Describe(Platform::TypeBuilder<KelArcadeFilter>& aType);

protected:
    void SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) override;

private:
    int _Size, _Speed, _Contrast, _Value, _ScreenResolution;
};

} // namespace Kelmont::Filters
