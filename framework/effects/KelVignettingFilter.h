/*
 * Declares a camera filter whose look is set through public fields and whose shader inputs are
 * reached through integer ids.
 */
#pragma once
#include <memory>

#include "framework/effects/KelCameraFilter.h"
#include "platform/core/Color.h"
#include "platform/render/Texture.h"

namespace Kelmont::Filters {

/// A textured vignette ("VignettingTexture") in a colour. Keeps no clock.
class KelVignettingFilter : public KelCameraFilter {
public:
    static constexpr const char* SHADER_NAME = "Kelmont/Vignetting";
    static constexpr const char* TEXTURE_NAME = "VignettingTexture";

    std::shared_ptr<Platform::Texture2D> texture; // loaded by name at start
    float vignetting = 1.0f;
    float vignettingFull = 0.0f;
    float vignettingDirt = 0.0f;
    Platform::Color vignettingColor = Platform::Color(0, 0, 0, 1);

    KelVignettingFilter();
    static void Describe(Platform::TypeBuilder<KelVignettingFilter>& aType);

protected:
    [[nodiscard]] bool HasClock() const override { return false; }
    bool StartResources() override;
    void SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) override;

private:
    // Ids looked up by name in the constructor and reused on each SetProperties call. `_Vignette`
    // stands for the shader property `Vignette`, with no underscore; the other members match their
    // property names exactly.
    int _Vignette, _Vignetting, _Vignetting2, _VignettingDirt, _VignettingColor;
};

} // namespace Kelmont::Filters
