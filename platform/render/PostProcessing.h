#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace Platform {

/// The camera's post-processing values, applied after its other image effects: a colour
/// lookup strip and how much of it applies, a vignette colour (its alpha is the strength, only
/// the corners darken) and a blur radius. All at rest it costs nothing and changes no pixel.
class PostProcessing : public ImageEffect {
public:
    std::shared_ptr<Texture2D> lookupTexture; // an N^2 x N strip; none: no colour grading
    float lookupAmount = 0.0f;                // 0..1
    Color vignetteColor = Color::Clear();
    float blurAmount = 0.0f; // pixels, >= 0

    PostProcessing& SetLookupTexture(std::shared_ptr<Texture2D> aTexture) {
        lookupTexture = std::move(aTexture);
        return *this;
    }
    PostProcessing& SetLookupAmount(float aAmount) {
        lookupAmount = aAmount;
        return *this;
    }
    PostProcessing& SetVignetteColor(const Color& aColor) {
        vignetteColor = aColor;
        return *this;
    }
    PostProcessing& SetBlurAmount(float aPixels) {
        blurAmount = aPixels;
        return *this;
    }
    /// True when the values would change the picture.
    [[nodiscard]] bool IsActive() const;

    void OnRenderImage(const RenderTarget& aSource, RenderTarget& aDestination) override;
    static void Describe(TypeBuilder<PostProcessing>& aType);

private:
    void UpdateLookup();
    std::unique_ptr<Texture3D> _cube;
    const Texture2D* _cubeSource = nullptr; // the strip _cube was made from
    const Texture2D* _warnedFor = nullptr;
    void EnsureMaterials();
    Material _blur, _lookup, _vignette;
    uint64_t _generation = 0;
};

} // namespace Platform
