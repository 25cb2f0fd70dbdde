#include "game/ui/hud/WideScreenBars.h"

#include "framework/tweening/KelTweening.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;
using Kelmont::Tweening::KelTweening;

void WideScreenBars::Show() {
    _isFilterEnabled = true;
    _size = 1.0f;
    Animate(1.0f - ShownSize, 0.25f, KelEase::OutSine, false);
}

void WideScreenBars::Hide() { Animate(0.0f, 0.25f, KelEase::OutSine, true); }

void WideScreenBars::RemovedFromEngine() { KillTween(); }

WideScreenBars& WideScreenBars::Animate(float aTargetSize, float aDuration, KelEase aEase, bool aDisable) {
    _isFilterEnabled = true;
    KillTween();
    _tween = KelTweening::To([this] { return _size; }, [this](float aValue) { _size = aValue; }, 1.0f - aTargetSize, aDuration);
    _tween->SetEase(aEase).SetUpdate(true);
    _tween->OnStart([this] {
        if (!_startCallback)
            return;
        WideScreenDelegate callback = std::move(_startCallback);
        _startCallback = nullptr;
        callback();
    });
    _tween->OnComplete([this, aDisable] {
        _isFilterEnabled = !aDisable;
        RunComplete();
    });
    return *this;
}

WideScreenBars& WideScreenBars::Animate(float aFromSize, float aTargetSize, float aDuration, KelEase aEase, bool aDisable) {
    _size = 1.0f - aFromSize;
    return Animate(aTargetSize, aDuration, aEase, aDisable);
}

WideScreenBars& WideScreenBars::OnStart(WideScreenDelegate aCallback) {
    _startCallback = std::move(aCallback);
    return *this;
}

WideScreenBars& WideScreenBars::OnComplete(WideScreenDelegate aCallback) {
    _completeCallback = std::move(aCallback);
    return *this;
}

void WideScreenBars::KillTween() {
    if (_tween)
        _tween->Kill(false);
    _tween.reset();
}

void WideScreenBars::RunComplete() {
    if (!_completeCallback)
        return;
    WideScreenDelegate callback = std::move(_completeCallback);
    _completeCallback = nullptr;
    callback();
}

} // namespace Vexmire
