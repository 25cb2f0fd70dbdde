#pragma once
#include "framework/effects/KelCameraFilter.h"
#include "platform/core/Vec2.h"

namespace Kelmont::Filters {

/// A blur, drawn at 1 / `fastFilter` of the picture's size when `fastFilter` is 2 or more.
class KelBlurMovieFilter : public KelCameraFilter {
public:
    static constexpr const char* SHADER_NAME = "Kelmont/BlurMovie";

    bool fixedResolution = false;
    Platform::Vec2 resolution = Platform::Vec2(1024, 768);
    float radius = 150.0f;
    float factor = 200.0f;
    int fastFilter = 2;

    KelBlurMovieFilter();
    /// The size of the last working target (the target itself when the pass ran at full size).
    [[nodiscard]] int LastWorkingWidth() const { return _lastWidth; }
    [[nodiscard]] int LastWorkingHeight() const { return _lastHeight; }
    static void Describe(Platform::TypeBuilder<KelBlurMovieFilter>& aType);

protected:
    void SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) override;
    void Render(const Platform::RenderTarget& aSource, Platform::RenderTarget& aDestination) override;

private:
    int _ScreenResolution, _Radius, _Factor;
    int _lastWidth = 0, _lastHeight = 0;
};

} // namespace Kelmont::Filters
