#pragma once
#include <memory>

#include "framework/tweening/KelTween.h"

namespace Kelmont::Tweening {

class KelTweeningScenario;
class KelTweenPreset;

/// Makes and starts tweens. Each `To` reads the start value from the getter now, and the tween
/// first moves at the tweening scenario's next walk, so settings chained after `To` apply:
///
///     auto tween = KelTweening::To([&] { return alpha; }, [&](float aValue) { alpha = aValue; }, 1.0f, 0.5f);
///     tween->SetEase(KelEase::OutBack).SetUpdate(true);
///
/// The scenario keeps a running tween alive; keep the returned pointer to kill it early.
class KelTweening {
public:
    KelTweening() = delete;

    static std::shared_ptr<KelTween> To(GetFloatDelegate aFrom, SetFloatDelegate aSetTo, float aTo, float aDuration);
    static std::shared_ptr<KelTweenVector2> To(GetVector2Delegate aFrom, SetVector2Delegate aSetTo, const Platform::Vec2& aTo,
                                               float aDuration);
    static std::shared_ptr<KelTweenVector3> To(GetVector3Delegate aFrom, SetVector3Delegate aSetTo, const Platform::Vec3& aTo,
                                               float aDuration);
    static std::shared_ptr<KelTweenQuaternion> To(GetQuaternionDelegate aFrom, SetQuaternionDelegate aSetTo, const Platform::Quat& aTo,
                                                  float aDuration);
    static std::shared_ptr<KelTweenColor> To(GetColorDelegate aFrom, SetColorDelegate aSetTo, const Platform::Color& aTo, float aDuration);

    /// The preset's curve of that ease, shared; linear when the preset lacks it.
    static std::shared_ptr<const Platform::Curve> GetCurve(KelEase aEase);

    /// The scenario; added to the engine at priority -2 on first use (again after the engine
    /// dropped it).
    static KelTweeningScenario& Scenario();

    /// The loaded preset, or null when "tween_preset" could not be loaded.
    [[nodiscard]] static std::shared_ptr<const KelTweenPreset> Preset();
    /// Forgets the preset, so the next use loads it again (tests, a changed data root).
    static void ResetPreset();
};

} // namespace Kelmont::Tweening
