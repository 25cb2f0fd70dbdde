#pragma once
#include <functional>
#include <memory>

#include "framework/core/ISystem.h"
#include "framework/tweening/KelEase.h"
#include "game/ui/base/IController.h"
#include "platform/core/Ref.h"

namespace Kelmont::Tweening {
class KelTween;
}
namespace Kelmont::Filters {
class KelWideScreenFilter;
}

namespace Vexmire {

/// The letterbox bars both wide-screen controllers drive, in bar fraction f = 1 - filter size:
/// 0 no bars, 1 fully closed. Each controller finds its `KelWideScreenFilter` when it is added
/// and writes the size and the on/off state into it; every animation runs on unscaled time.
class WideScreenBars : public IController, public Kelmont::ISystem {
public:
    using WideScreenDelegate = std::function<void()>;

    static constexpr float ShownSize = 0.55f; // filter size of the shown bars

    /// Filter on, size 1, then size to 0.55 in 0.25 s OutSine.
    void Show() override;
    /// Size to 1 in 0.25 s OutSine; at the end the filter goes off and the complete callback runs.
    void Hide() override;
    /// Finds the filter (`FindFilter`) and switches it off.
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    /// From where the bars are to bar fraction aTargetSize over aDuration seconds.
    WideScreenBars& Animate(float aTargetSize, float aDuration, Kelmont::Tweening::KelEase aEase, bool aDisable = false);
    /// Sets the bars at bar fraction aFromSize at once, then animates as above.
    WideScreenBars& Animate(float aFromSize, float aTargetSize, float aDuration, Kelmont::Tweening::KelEase aEase, bool aDisable = false);
    /// One-shot callbacks of the next animation's start and end.
    WideScreenBars& OnStart(WideScreenDelegate aCallback);
    WideScreenBars& OnComplete(WideScreenDelegate aCallback);

    /// The filter size: 1 no bars, 0 covers the picture.
    [[nodiscard]] float Size() const { return _size; }
    [[nodiscard]] bool IsFilterEnabled() const { return _isFilterEnabled; }
    /// The filter driven; none when it was not found.
    [[nodiscard]] Kelmont::Filters::KelWideScreenFilter* Filter() const { return _filter.Get(); }

protected:
    /// The filter this controller drives, reporting its assertion when there is none.
    virtual Kelmont::Filters::KelWideScreenFilter* FindFilter() = 0;
    /// Writes the size and the on/off state into the filter.
    void ApplyToFilter();
    void KillTween();
    void RunComplete();

    float _size = ShownSize;
    bool _isFilterEnabled = false;
    WideScreenDelegate _startCallback;
    WideScreenDelegate _completeCallback;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tween;
    Platform::Ref<Kelmont::Filters::KelWideScreenFilter> _filter;
};

} // namespace Vexmire
