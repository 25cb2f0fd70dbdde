#pragma once
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

/// How every entry of a state-keyed tween continues at its end.
enum class AnimationKind { Once = 0, Loop = 1, PingPong = 2 };
/// The visual state of its owner an entry belongs to.
enum class AnimationStateKind { None = 0, Show = 1, Hide = 2, Idle = 3, On = 4, Off = 5 };

inline const Platform::EnumInfo& DescribeEnum(AnimationKind) {
    static const auto info = Platform::EnumInfo::Make<AnimationKind>(
        "AnimationKind", {{"Once", AnimationKind::Once}, {"Loop", AnimationKind::Loop}, {"PingPong", AnimationKind::PingPong}});
    return info;
}

inline const Platform::EnumInfo& DescribeEnum(AnimationStateKind) {
    static const auto info = Platform::EnumInfo::Make<AnimationStateKind>("AnimationStateKind", {{"None", AnimationStateKind::None},
                                                                                                 {"Show", AnimationStateKind::Show},
                                                                                                 {"Hide", AnimationStateKind::Hide},
                                                                                                 {"Idle", AnimationStateKind::Idle},
                                                                                                 {"On", AnimationStateKind::On},
                                                                                                 {"Off", AnimationStateKind::Off}});
    return info;
}

/// One entry of a state-keyed tween: what it animates, for which state, from and to which value,
/// over how long and along which curve (elapsed / duration to the factor k).
template <class TTarget, class TValue>
struct AnimationItem {
    Platform::Ref<TTarget> target;
    AnimationStateKind state = AnimationStateKind::None;
    TValue from{};
    TValue to{};
    float duration = 1.0f; // seconds, > 0
    Platform::Curve curve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool disableOnEnd = false; // a Once entry deactivates its target's object at its end
    bool isAnimate = false;
    bool isReverse = false;
    float time = 0.0f;

    template <class T>
    static void DescribeFields(Platform::TypeBuilder<T>& aType) {
        aType.Field("target", &T::target).Serialized();
        aType.Field("state", &T::state).Serialized();
        aType.Field("from", &T::from).Serialized();
        aType.Field("to", &T::to).Serialized();
        aType.Field("duration", &T::duration).Serialized();
        aType.Field("curve", &T::curve).Serialized();
        aType.Field("disableOnEnd", &T::disableOnEnd).Serialized();
    }
};

struct AngleAnimationItem : AnimationItem<Platform::Transform, float> {
    static void Describe(Platform::TypeBuilder<AngleAnimationItem>& aType) { DescribeFields(aType); }
};
struct ColorAnimationItem : AnimationItem<Platform::SpriteRenderer, Platform::Color> {
    static void Describe(Platform::TypeBuilder<ColorAnimationItem>& aType) { DescribeFields(aType); }
};
struct ScaleAnimationItem : AnimationItem<Platform::SpriteRenderer, Platform::Vec3> {
    static void Describe(Platform::TypeBuilder<ScaleAnimationItem>& aType) { DescribeFields(aType); }
};

/// A per-frame tween keyed by state, on scaled game time. `Play(state)` starts the entries of
/// that state from their start (others keep what they do); the component runs until no entry
/// does, then runs its completion callback once and clears it. Loop and ping-pong entries never end.
template <class TItem>
class StateAnimation : public Platform::SceneComponent {
public:
    using Callback = std::function<void(Platform::SceneComponent&)>;

    AnimationKind kind = AnimationKind::Once;
    std::vector<TItem> animations;

    /// Activates each matching entry's target object, applies the value for k = curve(0) and
    /// starts the entry from time 0, forwards; the component then runs.
    StateAnimation& Play(AnimationStateKind aState) {
        for (TItem& item : animations) {
            if (item.state != aState)
                continue;
            if (auto* target = item.target.Get())
                target->GetSceneObject().SetActive(true);
            Apply(item, item.curve.Evaluate(0.0f));
            item.isAnimate = true;
            item.isReverse = false;
            item.time = 0.0f;
        }
        _isAnimate = true;
        return *this;
    }
    /// Freezes the entries of aState where they are; the component keeps running.
    StateAnimation& Stop(AnimationStateKind aState) {
        for (TItem& item : animations) {
            if (item.state == aState)
                item.isAnimate = false;
        }
        return *this;
    }
    /// Stores the callback run once when the component next finishes.
    StateAnimation& OnComplete(Callback aCallback) {
        _completeCallback = std::move(aCallback);
        return *this;
    }
    [[nodiscard]] bool IsAnimate() const { return _isAnimate; }

    /// One step of aDeltaTime seconds (the frame runs it with the scaled frame time).
    void Advance(float aDeltaTime) {
        if (!_isAnimate)
            return;
        bool done = true;
        for (TItem& item : animations) {
            if (!item.isAnimate)
                continue;
            item.time += item.isReverse ? -aDeltaTime : aDeltaTime;
            const float duration = item.duration > 0.0f ? item.duration : 1e-6f;
            Apply(item, item.curve.Evaluate(item.time / duration));
            const bool atEnd = item.isReverse ? item.time <= 0.0f : item.time >= duration;
            if (!atEnd) {
                done = false;
                continue;
            }
            switch (kind) {
            case AnimationKind::Once:
                item.isAnimate = false;
                if (item.disableOnEnd) {
                    if (auto* target = item.target.Get())
                        target->GetSceneObject().SetActive(false);
                }
                break;
            case AnimationKind::Loop:
                item.time = 0.0f;
                done = false;
                break;
            case AnimationKind::PingPong:
                item.isReverse = item.time >= duration;
                done = false;
                break;
            }
        }
        if (done) {
            _isAnimate = false;
            if (_completeCallback) {
                Callback callback = std::move(_completeCallback);
                _completeCallback = nullptr;
                callback(*this);
            }
        }
    }

    void OnFrame() override { Advance(Platform::Time::DeltaTime()); }

protected:
    virtual void Apply(TItem& aItem, float aFactor) = 0;

    template <class T>
    static void DescribeBase(Platform::TypeBuilder<T>& aType) {
        aType.template Base<Platform::SceneComponent>();
        aType.Field("kind", &T::kind).Serialized();
        aType.Field("animations", &T::animations).Serialized();
    }

private:
    bool _isAnimate = false;
    Callback _completeCallback;
};

/// Rotates transforms about z, along the shorter arc from `from` to `to` (degrees).
class AngleAnimation : public StateAnimation<AngleAnimationItem> {
public:
    static void Describe(Platform::TypeBuilder<AngleAnimation>& aType);

protected:
    void Apply(AngleAnimationItem& aItem, float aFactor) override;
};

/// Tints sprite renderers: from × (1 − k) + to × k, component-wise, unclamped.
class ColorAnimation : public StateAnimation<ColorAnimationItem> {
public:
    static void Describe(Platform::TypeBuilder<ColorAnimation>& aType);

protected:
    void Apply(ColorAnimationItem& aItem, float aFactor) override;
};

/// Scales sprite renderers' transforms in x and y like the colour; z is set to 0.
class ScaleAnimation : public StateAnimation<ScaleAnimationItem> {
public:
    static void Describe(Platform::TypeBuilder<ScaleAnimation>& aType);

protected:
    void Apply(ScaleAnimationItem& aItem, float aFactor) override;
};

/// One transform spun by `RotationAnimation`.
struct RotationItem {
    Platform::Ref<Platform::Transform> target;
    float speed = 0.0f; // degrees per second

    static void Describe(Platform::TypeBuilder<RotationItem>& aType);
};

/// Spins transforms at constant speeds about their world z while running.
class RotationAnimation : public Platform::SceneComponent {
public:
    std::vector<RotationItem> animations;
    bool _isAnimate = false; // running; owners may set it directly

    RotationAnimation& Play() {
        _isAnimate = true;
        return *this;
    }
    RotationAnimation& Stop() {
        _isAnimate = false;
        return *this;
    }
    void Advance(float aDeltaTime);
    void OnFrame() override { Advance(Platform::Time::DeltaTime()); }

    static void Describe(Platform::TypeBuilder<RotationAnimation>& aType);
};

} // namespace Vexmire

/// Drifts its object at a constant world velocity, on scaled game time.
class Movement : public Platform::SceneComponent {
public:
    Platform::Vec3 movementVector; // units per second

    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<Movement>& aType);
};
