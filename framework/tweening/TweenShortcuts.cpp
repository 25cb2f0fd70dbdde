/*
 * Provides ready-made tweens for a sprite's colour and a transform's position, rotation and scale.
 * Two helpers do the work: each wraps the target in a guarded getter and setter, starts the tween
 * through KelTweening::To and binds it to the target's scene object. The transform shortcuts
 * differ in the accessor pair they pass. Variants with a start value write it to the target first,
 * because the tween reads its start from there when it is made.
 */
#include "framework/tweening/TweenShortcuts.h"

#include "framework/tweening/KelTweening.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Kelmont::Tweening {
namespace {

// The getter and setter reach the target through a weak handle: once its object is gone the
// binding ends the tween before either is called, and neither touches a dead object.
std::shared_ptr<KelTweenColor> SpriteColor(Platform::SpriteRenderer& aTarget, const Platform::Color& aTo, float aDuration) {
    Platform::Ref<Platform::SpriteRenderer> target(&aTarget);
    // To calls the getter before it returns, while `aTarget` is still at hand; white only fills in
    // for an empty handle.
    auto tween = KelTweening::To([target] { return target ? target->color : Platform::Color::White(); },
                                 [target](const Platform::Color& aValue) {
                                     // This handle follows the renderer, whereas the binding below
                                     // follows its scene object, so the test also covers a
                                     // renderer that goes first.
                                     if (auto* sprite = target.Get())
                                         sprite->SetColor(aValue);
                                 },
                                 aTo, aDuration);
    // Without the binding, a tween whose object is gone would run on to its full duration with a
    // setter that does nothing.
    tween->SetGameObject(&aTarget.GetSceneObject());
    return tween;
}

// The value type picks the To overload, so TTween must be the class that overload returns, such as
// KelTweenVector3 for Vec3.
template <class TTween, class TValue, class TGet, class TSet>
std::shared_ptr<TTween> TransformTween(Platform::Transform& aTarget, const TValue& aTo, float aDuration, TGet aGet, TSet aSet) {
    Platform::Ref<Platform::SceneObject> owner(&aTarget.GetSceneObject());
    // A raw pointer that relies on the transform living as long as its scene object, which is why
    // both lambdas test `owner` before they use it.
    Platform::Transform* transform = &aTarget;
    auto tween = KelTweening::To([owner, transform, aGet] { return owner ? aGet(*transform) : TValue{}; },
                                 [owner, transform, aSet](const TValue& aValue) {
                                     if (owner)
                                         aSet(*transform, aValue);
                                 },
                                 aTo, aDuration);
    tween->SetGameObject(&aTarget.GetSceneObject());
    return tween;
}

// The getter and setter of a pair must address the same space. Reading Position but writing
// SetLocalPosition would make a target jump on the first write wherever the two differ.
const auto kGetPosition = [](Platform::Transform& aT) { return aT.Position(); };
const auto kSetPosition = [](Platform::Transform& aT, const Platform::Vec3& aV) { aT.SetPosition(aV); };
const auto kGetLocalPosition = [](Platform::Transform& aT) { return aT.LocalPosition(); };
const auto kSetLocalPosition = [](Platform::Transform& aT, const Platform::Vec3& aV) { aT.SetLocalPosition(aV); };
// Rotation and scale use the local accessors, although these names and the shortcuts' names do not
// say so.
const auto kGetRotation = [](Platform::Transform& aT) { return aT.LocalRotation(); };
const auto kSetRotation = [](Platform::Transform& aT, const Platform::Quat& aV) { aT.SetLocalRotation(aV); };
const auto kGetScale = [](Platform::Transform& aT) { return aT.LocalScale(); };
const auto kSetScale = [](Platform::Transform& aT, const Platform::Vec3& aV) { aT.SetLocalScale(aV); };

} // namespace

// All four channels move, towards white at the given alpha. From (1, 0, 0, 1) to alpha 0, a curve
// value of 0.5 gives (1, 0.5, 0.5, 0.5).
std::shared_ptr<KelTweenColor> TweenSpriteExtensions::ToAlpha(Platform::SpriteRenderer& aTarget, float aTo, float aDuration) {
    return SpriteColor(aTarget, Platform::Color(1, 1, 1, aTo), aDuration);
}

std::shared_ptr<KelTweenColor> TweenSpriteExtensions::ToAlpha(Platform::SpriteRenderer& aTarget, float aFrom, float aTo, float aDuration) {
    // Replaces the present tint with white, so that afterwards only the alpha changes: from 0 to
    // 1, a curve value of 0.25 gives (1, 1, 1, 0.25).
    aTarget.SetColor(Platform::Color(1, 1, 1, aFrom));
    return ToAlpha(aTarget, aTo, aDuration);
}

std::shared_ptr<KelTweenColor> TweenSpriteExtensions::ToColor(Platform::SpriteRenderer& aTarget, const Platform::Color& aTo,
                                                              float aDuration) {
    return SpriteColor(aTarget, aTo, aDuration);
}

std::shared_ptr<KelTweenColor> TweenSpriteExtensions::ToColor(Platform::SpriteRenderer& aTarget, const Platform::Color& aFrom,
                                                              const Platform::Color& aTo, float aDuration) {
    // Takes effect at once, so a delay set on the returned tween is spent showing `aFrom`.
    aTarget.SetColor(aFrom);
    return SpriteColor(aTarget, aTo, aDuration);
}

// No shortcut ends an earlier tween of the same target. If two move one position, the scenario
// ticks the newer first, so the older writes last and its value stays until it ends.
std::shared_ptr<KelTweenVector3> TweenTransformExtensions::ToPosition(Platform::Transform& aTarget, const Platform::Vec3& aTo,
                                                                      float aDuration) {
    return TransformTween<KelTweenVector3>(aTarget, aTo, aDuration, kGetPosition, kSetPosition);
}
std::shared_ptr<KelTweenVector3> TweenTransformExtensions::ToPosition(Platform::Transform& aTarget, const Platform::Vec3& aFrom,
                                                                      const Platform::Vec3& aTo, float aDuration) {
    // Has to precede the call below. With the target at 5 and `aFrom` at 0, the other order would
    // read 5 as the start.
    aTarget.SetPosition(aFrom);
    return ToPosition(aTarget, aTo, aDuration);
}
std::shared_ptr<KelTweenVector3> TweenTransformExtensions::ToLocalPosition(Platform::Transform& aTarget, const Platform::Vec3& aTo,
                                                                           float aDuration) {
    return TransformTween<KelTweenVector3>(aTarget, aTo, aDuration, kGetLocalPosition, kSetLocalPosition);
}
std::shared_ptr<KelTweenVector3> TweenTransformExtensions::ToLocalPosition(Platform::Transform& aTarget, const Platform::Vec3& aFrom,
                                                                           const Platform::Vec3& aTo, float aDuration) {
    // Uses the same space that kGetLocalPosition reads, so the tween begins exactly at `aFrom`.
    aTarget.SetLocalPosition(aFrom);
    return ToLocalPosition(aTarget, aTo, aDuration);
}
// Works on the local rotation. The tween blends with a lerp, so even a linear ease does not turn
// at a constant angular speed.
std::shared_ptr<KelTweenQuaternion> TweenTransformExtensions::ToRotation(Platform::Transform& aTarget, const Platform::Quat& aTo,
                                                                         float aDuration) {
    return TransformTween<KelTweenQuaternion>(aTarget, aTo, aDuration, kGetRotation, kSetRotation);
}
std::shared_ptr<KelTweenQuaternion> TweenTransformExtensions::ToRotation(Platform::Transform& aTarget, const Platform::Quat& aFrom,
                                                                         const Platform::Quat& aTo, float aDuration) {
    aTarget.SetLocalRotation(aFrom);
    return ToRotation(aTarget, aTo, aDuration);
}
// An overshooting ease carries the scale past its target: from 1 to 0, a curve value of 1.1 writes
// -0.1.
std::shared_ptr<KelTweenVector3> TweenTransformExtensions::ToScale(Platform::Transform& aTarget, const Platform::Vec3& aTo,
                                                                   float aDuration) {
    return TransformTween<KelTweenVector3>(aTarget, aTo, aDuration, kGetScale, kSetScale);
}
std::shared_ptr<KelTweenVector3> TweenTransformExtensions::ToScale(Platform::Transform& aTarget, const Platform::Vec3& aFrom,
                                                                   const Platform::Vec3& aTo, float aDuration) {
    aTarget.SetLocalScale(aFrom);
    // The argument count selects the shorter overload, so both variants share one path once the
    // start is written.
    return ToScale(aTarget, aTo, aDuration);
}

} // namespace Kelmont::Tweening
