#pragma once
#include "framework/effects/KelCameraFilter.h"
#include "platform/core/Color.h"

namespace Kelmont::Filters {

/// Horizontal letterbox bars. `size` 1 shows no bars, lower values bring them in, 0 covers the
/// picture. The UI's wide-screen controllers drive `size` and switch the filter on and off.
class KelWideScreenFilter : public KelCameraFilter {
public:
    static constexpr const char* SHADER_NAME = "Kelmont/WideScreenHorizontal";

    float size = 0.55f;
    float smooth = 0.01f;
    Platform::Color color = Platform::Color(1, 1, 1, 1);

    KelWideScreenFilter();
    /// The clock runs on unscaled frame time while set.
    KelWideScreenFilter& SetUpdate(bool aUnscaledTime) {
        _unscaledTime = aUnscaledTime;
        return *this;
    }
    [[nodiscard]] bool IsUnscaledTime() const { return _unscaledTime; }

    static void Describe(Platform::TypeBuilder<KelWideScreenFilter>& aType);

protected:
    [[nodiscard]] float ClockDeltaTime() const override;
    void SetProperties(Platform::Material& aMaterial, const Platform::RenderTarget& aSource) override;

private:
    bool _unscaledTime = false;
    int _Size, _Smooth, _Color;
};

} // namespace Kelmont::Filters
