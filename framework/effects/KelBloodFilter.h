#pragma once
#include <memory>

#include "framework/effects/KelCameraFilter.h"
#include "platform/render/Texture.h"

namespace Kelmont::Filters {

/// Hit and blood marks by screen side, over the texture "BloodFadeTexture". Draws only while
/// one of its twelve values is above 0.
class KelBloodFilter : public KelCameraFilter {
public:
    static constexpr const char* SHADER_NAME = "Kelmont/BloodFade";
    static constexpr const char* TEXTURE_NAME = "BloodFadeTexture";

    std::shared_ptr<Platform::Texture2D> texture; // loaded by name at start
    float hitLeft = 1.0f;
    float hitUp = 0.0f;
    float hitRight = 0.0f;
    float hitDown = 0.0f;
    float bloodHitLeft = 0.0f;
    float bloodHitUp = 0.0f;
    float bloodHitRight = 0.0f;
    float bloodHitDown = 0.0f;
    float hitFull = 0.0f;
    float bloodHitFull1 = 0.0f;
    float bloodHitFull2 = 0.0f;
    float bloodHitFull3 = 0.0f;
    float lightReflect = 0.5f;

    KelBloodFilter();
    /// True when any of the twelve hit and blood values is above 0.
    [[nodiscard]] bool IsActive() const override;
    [[nodiscard]] float WarningLevel() const { return hitFull; }
    /// `hitFull` = the level (at most 1, no lower bound) and a quarter of it on each hit side.
    KelBloodFilter& SetWarningLevel(float aLevel);

    static void Describe(Platform::TypeBuilder<KelBloodFilter>& aType);

protected:
    bool StartResources() override;
    void SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) override;

private:
    int _Value, _Value2, _Value3, _Value4, _Value5, _Value6, _Value7, _Value8, _Value9, _Value10, _Value11, _Value12, _Value13, _MainTex2;
};

} // namespace Kelmont::Filters
