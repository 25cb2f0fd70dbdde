/*
 * Builds the alpha, colour, position and scale tweens for widgets, sprites, button triggers and
 * elements. Alpha and colour tweens are made here from a getter and a setter that reach the target
 * through a Ref, and are then bound to the target's scene object. Position and scale tweens go
 * straight to TweenTransformExtensions with the target's transform. Alpha and colour forms with a
 * start value write it to the target first and then follow the same path as the forms without one.
 * Targets come by reference, so they must exist at the time of the call.
 */
#include "game/ui/base/UITweenExtensions.h"

#include "framework/tweening/KelTweening.h"
#include "framework/tweening/TweenShortcuts.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

using Kelmont::Tweening::KelTweening;
using Kelmont::Tweening::TweenTransformExtensions;
using Platform::Color;
using Platform::Vec3;

namespace {

// The getter and setter reach the target through a weak handle, so a tween that outlives its
// target's object never touches it; the object binding ends such a tween with a warning.
template <class T, class TGet, class TSet>
UIWidgetExtension::FloatTween AlphaTween(T& aTarget, float aTo, float aDuration, TGet aGet, TSet aSet) {
    // Both lambdas copy this Ref instead of capturing aTarget, which would dangle once the target
    // is destroyed.
    Platform::Ref<T> target(&aTarget);
    // Reading a target that is gone yields 0, a filler that never reaches the screen because the
    // setter skips its write in the same case.
    auto tween = KelTweening::To([target, aGet] { return target ? aGet(*target.Get()) : 0.0f; },
                                 [target, aSet](float aValue) {
                                     if (T* t = target.Get())
                                         aSet(*t, aValue);
                                 },
                                 aTo, aDuration);
    // The binding is what ends the tween when the object goes; the Ref checks alone would only
    // turn its remaining steps into skipped writes.
    tween->SetGameObject(&aTarget.GetSceneObject());
    return tween;
}

// Both ToAlpha forms for widgets end here, so the accessors are chosen in one place. The lambdas
// capture nothing and AlphaTween copies them, so the tween keeps no reference to this call's
// locals.
UIWidgetExtension::FloatTween WidgetAlpha(Platform::Widget& aTarget, float aTo, float aDuration) {
    return AlphaTween(
        aTarget, aTo, aDuration, [](Platform::Widget& aW) { return aW.Alpha(); },
        [](Platform::Widget& aW, float aValue) { aW.SetAlpha(aValue); });
}

// Goes through the trigger's own accessors, so whatever Alpha and SetAlpha do for a trigger also
// happens on the tween's reads and writes.
UIWidgetExtension::FloatTween TriggerAlpha(UIButtonTrigger& aTarget, float aTo, float aDuration) {
    return AlphaTween(
        aTarget, aTo, aDuration, [](UIButtonTrigger& aB) { return aB.Alpha(); },
        [](UIButtonTrigger& aB, float aValue) { aB.SetAlpha(aValue); });
}

UIWidgetExtension::FloatTween ElementAlpha(UIElement& aTarget, float aTo, float aDuration) {
    return AlphaTween(
        aTarget, aTo, aDuration, [](UIElement& aE) { return aE.Alpha(); }, [](UIElement& aE, float aValue) { aE.SetAlpha(aValue); });
}

} // namespace

// --- widgets ---

UIWidgetExtension::FloatTween UIWidgetExtension::ToAlpha(Platform::Widget& aTarget, float aTo, float aDuration) {
    return WidgetAlpha(aTarget, aTo, aDuration);
}
// The number of floats picks the overload: (w, 0, 1, 0.5) fades from 0 to 1 in half a second,
// while (w, 1, 0.5) fades from the current alpha to 1 in the same time. Dropping an argument
// therefore still compiles but changes the meaning.
UIWidgetExtension::FloatTween UIWidgetExtension::ToAlpha(Platform::Widget& aTarget, float aFrom, float aTo, float aDuration) {
    aTarget.SetAlpha(aFrom);
    return WidgetAlpha(aTarget, aTo, aDuration);
}
UIWidgetExtension::Vector3Tween UIWidgetExtension::ToPosition(Platform::Widget& aTarget, const Vec3& aTo, float aDuration) {
    return TweenTransformExtensions::ToLocalPosition(aTarget.GetTransform(), aTo, aDuration);
}
// Unlike the alpha form, nothing is written here: aFrom is handed on, and the transform helper
// applies it.
UIWidgetExtension::Vector3Tween UIWidgetExtension::ToPosition(Platform::Widget& aTarget, const Vec3& aFrom, const Vec3& aTo,
                                                              float aDuration) {
    return TweenTransformExtensions::ToLocalPosition(aTarget.GetTransform(), aFrom, aTo, aDuration);
}
UIWidgetExtension::Vector3Tween UIWidgetExtension::ToScale(Platform::Widget& aTarget, const Vec3& aTo, float aDuration) {
    return TweenTransformExtensions::ToScale(aTarget.GetTransform(), aTo, aDuration);
}
UIWidgetExtension::Vector3Tween UIWidgetExtension::ToScale(Platform::Widget& aTarget, const Vec3& aFrom, const Vec3& aTo, float aDuration) {
    return TweenTransformExtensions::ToScale(aTarget.GetTransform(), aFrom, aTo, aDuration);
}

// --- sprites ---

UISpriteExtension::ColorTween UISpriteExtension::ToColor(Platform::SpriteWidget& aTarget, const Color& aColor, float aDuration) {
    Platform::Ref<Platform::SpriteWidget> target(&aTarget);
    // Carries the whole colour, its alpha component included, so aColor.a matters as much as the
    // other three. White is the filler for a sprite that is gone.
    auto tween = KelTweening::To([target] { return target ? target->color : Color::White(); },
                                 [target](const Color& aValue) {
                                     if (Platform::SpriteWidget* sprite = target.Get())
                                         sprite->SetColor(aValue);
                                 },
                                 aColor, aDuration);
    tween->SetGameObject(&aTarget.GetSceneObject());
    return tween;
}
UISpriteExtension::ColorTween UISpriteExtension::ToColor(Platform::SpriteWidget& aTarget, const Color& aFromColor, const Color& aToColor,
                                                         float aDuration) {
    // Must come before the tween is made: the getter reads the sprite's stored colour, so a tween
    // built first could take the old colour as its start.
    aTarget.SetColor(aFromColor);
    return ToColor(aTarget, aToColor, aDuration);
}
// --- button triggers ---

UIWidgetExtension::FloatTween UIButtonTriggerExtension::ToAlpha(UIButtonTrigger& aTarget, float aAlpha, float aDuration) {
    return TriggerAlpha(aTarget, aAlpha, aDuration);
}
UIWidgetExtension::FloatTween UIButtonTriggerExtension::ToAlpha(UIButtonTrigger& aTarget, float aFromAlpha, float aToAlpha,
                                                                float aDuration) {
    // Written before the tween exists, so the trigger already shows aFromAlpha if the caller then
    // chains a delay.
    aTarget.SetAlpha(aFromAlpha);
    return TriggerAlpha(aTarget, aToAlpha, aDuration);
}
UIWidgetExtension::Vector3Tween UIButtonTriggerExtension::ToPosition(UIButtonTrigger& aTarget, const Vec3& aPosition, float aDuration) {
    return TweenTransformExtensions::ToLocalPosition(aTarget.GetTransform(), aPosition, aDuration);
}
// Both positions are local, measured in the space of the trigger's parent, so moving the parent
// during the tween carries the trigger along.
UIWidgetExtension::Vector3Tween UIButtonTriggerExtension::ToPosition(UIButtonTrigger& aTarget, const Vec3& aFromPosition,
                                                                     const Vec3& aToPosition, float aDuration) {
    return TweenTransformExtensions::ToLocalPosition(aTarget.GetTransform(), aFromPosition, aToPosition, aDuration);
}
UIWidgetExtension::Vector3Tween UIButtonTriggerExtension::ToScale(UIButtonTrigger& aTarget, const Vec3& aScale, float aDuration) {
    return TweenTransformExtensions::ToScale(aTarget.GetTransform(), aScale, aDuration);
}
UIWidgetExtension::Vector3Tween UIButtonTriggerExtension::ToScale(UIButtonTrigger& aTarget, const Vec3& aFromScale, const Vec3& aToScale,
                                                                  float aDuration) {
    return TweenTransformExtensions::ToScale(aTarget.GetTransform(), aFromScale, aToScale, aDuration);
}

// --- elements ---

UIWidgetExtension::FloatTween UIElementExtension::ToAlpha(UIElement& aTarget, float aAlpha, float aDuration) {
    return ElementAlpha(aTarget, aAlpha, aDuration);
}
UIWidgetExtension::FloatTween UIElementExtension::ToAlpha(UIElement& aTarget, float aFromAlpha, float aToAlpha, float aDuration) {
    // Same order as for widgets and triggers: the start value first, then a tween whose getter
    // finds it there.
    aTarget.SetAlpha(aFromAlpha);
    return ElementAlpha(aTarget, aToAlpha, aDuration);
}

} // namespace Vexmire
