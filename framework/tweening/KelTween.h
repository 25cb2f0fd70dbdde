#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Quat.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "framework/tweening/KelEase.h"

namespace Platform {
class SceneObject;
}

namespace Kelmont::Tweening {

using GetFloatDelegate = std::function<float()>;
using SetFloatDelegate = std::function<void(float)>;
using GetVector2Delegate = std::function<Platform::Vec2()>;
using SetVector2Delegate = std::function<void(const Platform::Vec2&)>;
using GetVector3Delegate = std::function<Platform::Vec3()>;
using SetVector3Delegate = std::function<void(const Platform::Vec3&)>;
using GetQuaternionDelegate = std::function<Platform::Quat()>;
using SetQuaternionDelegate = std::function<void(const Platform::Quat&)>;
using GetColorDelegate = std::function<Platform::Color()>;
using SetColorDelegate = std::function<void(const Platform::Color&)>;

/// What the tweening scenario holds of a tween.
class ITween {
public:
    virtual ~ITween() = default;
    virtual void Execute(float aDeltaTime) = 0;
    virtual void Release() = 0;
    virtual void Kill(bool aCallEvents = false) = 0;
    [[nodiscard]] virtual bool IsUnscaledTime() const = 0;
    [[nodiscard]] virtual bool IsKillOnDeinitialize() const = 0;
};

/// Moves a float from its value at `To` to a target over a duration, shaped by an ease curve. The
/// value is reached through the setter only; the settings chain after `KelTweening::To`:
///
///     _fade = KelTweening::To(getAlpha, setAlpha, 0.0f, 0.25f).SetEase(KelEase::OutSine).SetUpdate(true);
///
/// Tweens are shared with the scenario while they run; a finished or killed tween is inert and
/// keeping a pointer to it is safe.
class KelTween : public ITween, public std::enable_shared_from_this<KelTween> {
public:
    using Callback = std::function<void()>;

    KelTween();
    ~KelTween() override = default;
    KelTween(const KelTween&) = delete; // the scenario lists tweens by identity
    KelTween& operator=(const KelTween&) = delete;

    float delay = 0.0f;    // seconds still to wait; below zero once the delay is over
    float duration = 0.0f; // seconds

    KelTween& SetPause(float aValue);
    KelTween& SetEase(KelEase aEase);
    /// The curve is shared with the caller, not copied.
    KelTween& SetEase(std::shared_ptr<const Platform::Curve> aCurve);
    KelTween& SetUpdate(bool aIsUnscaledTime);
    KelTween& SetKillOnDeinitialize(bool aValue);
    /// Binds the tween to a scene object: once the object is destroyed the tween ends with a
    /// warning and writes nothing more. Null unbinds.
    KelTween& SetGameObject(Platform::SceneObject* aGameObject);
    KelTween& OnStart(Callback aCallback);
    KelTween& OnComplete(Callback aCallback);
    KelTween& OnKill(Callback aCallback);
    KelTween& SetFrom(float aValue);
    KelTween& SetTo(float aValue);
    KelTween& SetDuration(float aValue);
    KelTween& SetSetter(SetFloatDelegate aSetter);

    /// Ends the tween now; with aCallEvents the complete callback runs, then the kill callback.
    void Kill(bool aCallEvents = false) override;
    void Execute(float aDeltaTime) override;
    void Release() override;

    [[nodiscard]] bool IsUnscaledTime() const override { return _isUnscaledTime; }
    [[nodiscard]] bool IsKillOnDeinitialize() const override { return _isKillOnDeinitialize; }
    [[nodiscard]] bool IsStarted() const { return _isStarted; }
    [[nodiscard]] bool IsFinished() const { return _isFinished; }
    /// Seconds moved since the delay ended, at most `duration`.
    [[nodiscard]] float Elapsed() const { return _duration; }

protected:
    /// The name the destroyed-object warning gives as its sender.
    [[nodiscard]] virtual const char* SenderName() const { return "KelTween"; }
    /// Interpolates at the curve value c (unclamped) and calls the setter.
    virtual void Apply(float aCurveValue);
    virtual void ReleaseValue() { _setter = nullptr; }

private:
    std::shared_ptr<const Platform::Curve> _curve;
    Callback _startCallback;
    Callback _completeCallback;
    Callback _killCallback;
    bool _isStarted = false;
    bool _isFinished = false;
    bool _isUnscaledTime = false;
    bool _isKillOnDeinitialize = false;
    bool _isReleased = false;
    float _duration = 0.0f;
    SetFloatDelegate _setter;
    std::string _gameObjectName;
    Platform::Ref<Platform::SceneObject> _gameObject;
    bool _safeCheck = false;
    float _from = 0.0f;
    float _to = 0.0f;
};

/// A tween of a value type other than float: interpolates `_from` to `_to` with aLerp.
template <class T, class TSetter>
class KelTweenOf : public KelTween {
public:
    KelTweenOf& SetFrom(const T& aValue) {
        _from = aValue;
        return *this;
    }
    KelTweenOf& SetTo(const T& aValue) {
        _to = aValue;
        return *this;
    }
    KelTweenOf& SetSetter(TSetter aSetter) {
        _setter = std::move(aSetter);
        return *this;
    }

protected:
    virtual T Interpolate(const T& aFrom, const T& aTo, float aCurveValue) const = 0;
    void Apply(float aCurveValue) override {
        if (_setter) {
            _setter(Interpolate(_from, _to, aCurveValue));
        }
    }
    void ReleaseValue() override { _setter = nullptr; }

private:
    TSetter _setter;
    T _from{};
    T _to{};
};

class KelTweenVector2 final : public KelTweenOf<Platform::Vec2, SetVector2Delegate> {
protected:
    const char* SenderName() const override { return "KelTweenVector2"; }
    Platform::Vec2 Interpolate(const Platform::Vec2& aFrom, const Platform::Vec2& aTo, float aC) const override {
        return Platform::Vec2::LerpUnclamped(aFrom, aTo, aC);
    }
};

class KelTweenVector3 final : public KelTweenOf<Platform::Vec3, SetVector3Delegate> {
protected:
    const char* SenderName() const override { return "KelTweenVector3"; }
    Platform::Vec3 Interpolate(const Platform::Vec3& aFrom, const Platform::Vec3& aTo, float aC) const override {
        return Platform::Vec3::LerpUnclamped(aFrom, aTo, aC);
    }
};

class KelTweenQuaternion final : public KelTweenOf<Platform::Quat, SetQuaternionDelegate> {
protected:
    const char* SenderName() const override { return "KelTweenQuaternion"; }
    Platform::Quat Interpolate(const Platform::Quat& aFrom, const Platform::Quat& aTo, float aC) const override {
        return Platform::Quat::LerpUnclamped(aFrom, aTo, aC);
    }
};

class KelTweenColor final : public KelTweenOf<Platform::Color, SetColorDelegate> {
protected:
    const char* SenderName() const override { return "KelTweenColor"; }
    Platform::Color Interpolate(const Platform::Color& aFrom, const Platform::Color& aTo, float aC) const override {
        return Platform::Color::LerpUnclamped(aFrom, aTo, aC);
    }
};

} // namespace Kelmont::Tweening
