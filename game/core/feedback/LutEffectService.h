#pragma once
#include <functional>
#include <memory>

#include "framework/core/ISystem.h"
#include "game/core/feedback/LutId.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont::Tweening {
class KelTween;
}

namespace Vexmire {

class LutManager;

/// Colour grading for screens: selects a lookup strip and tweens how strongly it applies, on
/// unscaled time so it also runs while the game is paused.
///
///     lut.Set(LutId::MoviePast).Animate(1.0f, 0.3f);
///     lut.Animate(0.0f, 0.3f).OnComplete([] { ... }); // the callback belongs to this fade
class LutEffectService : public Kelmont::ISystem {
public:
    LutManager* lutManager = nullptr; // injected; the boot scene's, lives for the run

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}

    LutEffectService& Set(LutId aId);
    /// Kills a running fade (its callback is dropped with it) and fades the lookup amount to aTo
    /// over aDuration seconds, InSine.
    LutEffectService& Animate(float aTo, float aDuration);
    /// Runs aCallback once when the running fade completes (the next one when none runs).
    LutEffectService& OnComplete(std::function<void()> aCallback);

    /// The strip selected last (`MoviePast` before any).
    [[nodiscard]] LutId Current() const { return _current; }

    static void Describe(Platform::TypeBuilder<LutEffectService>& aType);

private:
    LutId _current = LutId::MoviePast;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tween;
    std::function<void()> _completeCallback;
};

} // namespace Vexmire
