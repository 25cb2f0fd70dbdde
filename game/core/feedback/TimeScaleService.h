#pragma once
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/tweening/KelEase.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont::Tweening {
class KelTween;
}

namespace Vexmire {

/// Slows the game down and speeds it up smoothly: every change is a 0.5 s tween of the global
/// time scale on unscaled time, easing in when speeding up and out when slowing down.
class TimeScaleService : public Kelmont::ISystem {
public:
    static constexpr float kDuration = 0.5f; // seconds of unscaled time

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

    /// Kills the running tween (no callbacks) and tweens from the time scale now to aValue (>= 0).
    TimeScaleService& SetTimeScale(float aValue);
    /// The last target asked for (0 before the first call).
    [[nodiscard]] float Target() const { return _current; }
    /// The ease of the last tween started.
    [[nodiscard]] Kelmont::Tweening::KelEase Ease() const { return _ease; }

    static void Describe(Platform::TypeBuilder<TimeScaleService>& aType) { (void)aType; }

private:
    std::shared_ptr<Kelmont::Tweening::KelTween> _tween;
    float _current = 0.0f;
    Kelmont::Tweening::KelEase _ease = Kelmont::Tweening::KelEase::Linear;
};

} // namespace Vexmire
