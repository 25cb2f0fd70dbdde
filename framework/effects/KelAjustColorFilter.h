/*
 * Declares a camera filter whose settings are plain public percentages, turned into shader values
 * only in SetProperties.
 */
#pragma once
#include "framework/effects/KelCameraFilter.h"

namespace Kelmont::Filters {

/// Mixes the colour channels (a 3 x 3 matrix in percent) and sets a contrast per channel.
class KelAjustColorFilter : public KelCameraFilter {
public:
    static constexpr const char* SHADER_NAME = "Kelmont/AjustColorFull";

    // The defaults form the identity matrix: 100 for a channel's own share and 0 for the other
    // two, with no contrast.
    float redR = 100.0f;
    float redG = 0.0f;
    float redB = 0.0f;
    float redContrast = 0.0f;
    float greenR = 0.0f;
    float greenG = 100.0f;
    float greenB = 0.0f;
    float greenContrast = 0.0f;
    float blueR = 0.0f;
    float blueG = 0.0f;
    float blueB = 100.0f;
    float blueContrast = 0.0f;

    KelAjustColorFilter();
    static void Describe(Platform::TypeBuilder<KelAjustColorFilter>& aType);

protected:
    void SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) override;

private:
    // Shader property ids, not values; the constructor fills them in this order.
    int _Red_R, _Red_G, _Red_B, _Red_C, _Green_R, _Green_G, _Green_B, _Green_C, _Blue_R, _Blue_G, _Blue_B, _Blue_C;
};

} // namespace Kelmont::Filters
