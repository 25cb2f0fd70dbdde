/*
 * Tweens the global time scale towards a requested target, replacing the tween before it.
 */
#include "game/core/feedback/TimeScaleService.h"

#include <algorithm>
#include <cmath>

#include "framework/tweening/KelTweening.h"
#include "platform/core/Time.h"

PLATFORM_REGISTER_TYPE(Vexmire::TimeScaleService)

namespace Vexmire {

using Kelmont::Tweening::KelEase;

TimeScaleService& TimeScaleService::SetTimeScale(float aValue) {
    // NaN and infinity fall back to normal speed, and negative values then become 0.
    if (!std::isfinite(aValue))
        aValue = 1.0f;
    aValue = std::max(aValue, 0.0f);
    if (_tween)
        _tween->Kill(false);
    // Compares with the last target, not the scale reached: going from 1 to 0.2 gives OutSine, and
    // back to 1 gives InSine.
    _ease = _current < aValue ? KelEase::InSine : KelEase::OutSine;
    _tween =
        Kelmont::Tweening::KelTweening::To([] { return Platform::Time::TimeScale(); },
                                           [](float aScale) { Platform::Time::SetTimeScale(std::max(aScale, 0.0f)); }, aValue, kDuration);
    // Unscaled time is essential: at scale 0 a scaled tween would stand still.
    _tween->SetEase(_ease).SetUpdate(true);
    _current = aValue;
    return *this;
}

} // namespace Vexmire
