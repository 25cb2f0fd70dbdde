/*
 * Declares a camera filter with four percentages as its settings and the ids they are sent under.
 */
#pragma once
#include "framework/effects/KelCameraFilter.h"

namespace Kelmont::Filters {

/// Channel gains and brightness, in percent.
class KelAjustColorRGBFilter : public KelCameraFilter {
public:
    static constexpr const char* SHADER_NAME = "Kelmont/AdjustColorRGB";

    // All four default to 0, unlike the matrix filter, whose own-channel shares start at 100.
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float brightness = 0.0f;

    KelAjustColorRGBFilter();
    static void Describe(Platform::TypeBuilder<KelAjustColorRGBFilter>& aType);

protected:
    void SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) override;

private:
    int _Red, _Green, _Blue, _Bright;
};

} // namespace Kelmont::Filters
