/*
 * Carries a tween from its settings to its release. Each Execute call counts down the delay, adds
 * the tick to the elapsed time, turns the progress into a curve value and passes it to Apply,
 * which writes through the setter. Reaching the duration or losing the bound object leads to Kill,
 * which runs the end callbacks and then Release. Release clears the state and takes the tween off
 * the scenario's list; from then on Execute, Kill and Release return at once.
 */
#include "framework/tweening/KelTween.h"

#include "framework/log/K.h"
#include "framework/tweening/KelTweening.h"
#include "framework/tweening/KelTweeningScenario.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont::Tweening {
namespace {

// Maps progress to itself. It also keeps `_curve` from being null, which Execute relies on when it
// evaluates the curve unchecked.
std::shared_ptr<const Platform::Curve> LinearCurve() {
    return std::make_shared<const Platform::Curve>(Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
}

} // namespace

KelTween::KelTween() : _curve(LinearCurve()) {}

// Replaces the time still to wait. On a moving tween it holds the movement where it is, since the
// elapsed time is kept.
KelTween& KelTween::SetPause(float aValue) {
    delay = aValue;
    return *this;
}

KelTween& KelTween::SetEase(KelEase aEase) {
    _curve = KelTweening::GetCurve(aEase);
    return *this;
}

KelTween& KelTween::SetEase(std::shared_ptr<const Platform::Curve> aCurve) {
    _curve = aCurve ? std::move(aCurve) : LinearCurve();
    return *this;
}

KelTween& KelTween::SetUpdate(bool aIsUnscaledTime) {
    _isUnscaledTime = aIsUnscaledTime;
    return *this;
}

KelTween& KelTween::SetKillOnDeinitialize(bool aValue) {
    _isKillOnDeinitialize = aValue;
    return *this;
}

KelTween& KelTween::SetGameObject(Platform::SceneObject* aGameObject) {
    _gameObject = Platform::Ref<Platform::SceneObject>(aGameObject);
    // Tells a tween that was never bound from one whose object is gone; the handle is empty in
    // both cases. The name is copied now because a destroyed object can no longer be asked for it.
    _safeCheck = _gameObject.Get() != nullptr;
    _gameObjectName = _safeCheck ? aGameObject->GetName() : std::string();
    return *this;
}

KelTween& KelTween::OnStart(Callback aCallback) {
    _startCallback = std::move(aCallback);
    return *this;
}

KelTween& KelTween::OnComplete(Callback aCallback) {
    _completeCallback = std::move(aCallback);
    return *this;
}

KelTween& KelTween::OnKill(Callback aCallback) {
    _killCallback = std::move(aCallback);
    return *this;
}

KelTween& KelTween::SetFrom(float aValue) {
    _from = aValue;
    return *this;
}

KelTween& KelTween::SetTo(float aValue) {
    _to = aValue;
    return *this;
}

KelTween& KelTween::SetDuration(float aValue) {
    duration = aValue;
    // A new duration also starts the movement over from zero, while the delay and the started flag
    // stay as they are.
    _duration = 0.0f;
    return *this;
}

KelTween& KelTween::SetSetter(SetFloatDelegate aSetter) {
    _setter = std::move(aSetter);
    return *this;
}

void KelTween::Apply(float aCurveValue) {
    if (_setter) {
        // From 2 to 6, a curve value of 0.5 writes 4 and an overshooting 1.1 writes 6.4.
        _setter(_from + (_to - _from) * aCurveValue);
    }
}

void KelTween::Execute(float aDeltaTime) {
    if (_isReleased) {
        return;
    }
    // 1. the start callback, before the delay is counted
    if (!_isStarted) {
        _isStarted = true;
        // Moved to a local so that the callable outlives a Release made from inside it, which
        // empties the member.
        if (Callback callback = std::move(_startCallback)) {
            _startCallback = nullptr;
            callback();
            if (_isReleased) {
                return; // the callback killed the tween
            }
        }
    }
    // 2. the delay
    delay -= aDeltaTime;
    // With a delay of 0.25 and ticks of 0.1 the rest is 0.15, 0.05, then -0.05, so the third tick
    // is the first to move.
    if (delay > 0.0f) {
        return;
    }
    // 3. the whole tick's time counts, also on the tick the delay ran out
    _duration += aDeltaTime;
    // The cap makes the last progress exactly 1: 0.45 plus a tick of 0.1 over a duration of 0.5
    // becomes 0.5. A duration of 0 ends on its first moving tick.
    if (_duration >= duration) {
        _duration = duration;
        _isFinished = true;
    }
    // 4. progress
    const float progress = duration > 0.0f ? _duration / duration : 1.0f;
    // 5. a destroyed bound object ends the tween without a write
    if (_safeCheck && _gameObject.Get() == nullptr) {
        K::Warning("Object `" + _gameObjectName + "` has been destroyed but tween trying to access!", SenderName());
        // Sends the tween through the normal end below, so its complete and kill callbacks run in
        // this case too.
        _isFinished = true;
        _duration = duration;
    } else {
        // 6. the curve value is not clamped: overshooting eases carry past the target
        Apply(_curve->Evaluate(progress));
    }
    // 7. the end of a tween calls both callbacks
    if (_isFinished && !_isReleased) {
        Kill(true);
    }
}

void KelTween::Kill(bool aCallEvents) {
    if (_isReleased) {
        return;
    }
    if (aCallEvents) {
        // Taken out first: a callback may start a new tween or kill this one again.
        Callback complete = std::move(_completeCallback);
        Callback kill = std::move(_killCallback);
        _completeCallback = nullptr;
        _killCallback = nullptr;
        if (complete)
            complete();
        if (kill)
            kill();
    }
    // Comes after the callbacks, so they still see the elapsed time and the finished flag. If one
    // of them killed the tween again, it is already released and this call does nothing.
    Release();
}

void KelTween::Release() {
    if (_isReleased) {
        return;
    }
    _isReleased = true;
    delay = 0.0f;
    duration = 0.0f;
    _duration = 0.0f;
    _startCallback = nullptr;
    _completeCallback = nullptr;
    _killCallback = nullptr;
    _curve = LinearCurve();
    _isStarted = false;
    _isFinished = false;
    _setter = nullptr;
    // Virtual, because the typed tweens keep a setter of their own that must let go of its
    // captures too.
    ReleaseValue();
    _isUnscaledTime = false;
    _isKillOnDeinitialize = false;
    _safeCheck = false;
    _gameObject = {};
    // Must stay last: the list may hold the final reference, and then this call destroys the
    // tween.
    KelTweening::Scenario().Remove(*this);
}

} // namespace Kelmont::Tweening
