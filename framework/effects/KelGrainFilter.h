/*
 * Declares a camera filter with one serialized setting, `value`, which its SetProperties override
 * writes to the material.
 */
#pragma once
#include "framework/effects/KelCameraFilter.h"

namespace Kelmont::Filters {

/// Film grain of strength `value`.
class KelGrainFilter : public KelCameraFilter {
public:
    static constexpr const char* SHADER_NAME = "Kelmont/Grain";

    float value = 0.0f;

    KelGrainFilter();
    static void Describe(Platform::TypeBuilder<KelGrainFilter>& aType);

protected:
    void SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) override;

private:
    // Id of the shader's "_Value" property, looked up once in the constructor.
    int _Value;
};

} // namespace Kelmont::Filters
