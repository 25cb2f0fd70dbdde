#pragma once
#include <memory>

#include "framework/tweening/KelTween.h"
#include "platform/core/Color.h"
#include "platform/core/Vec3.h"

namespace Platform {
class SpriteWidget;
class Widget;
} // namespace Platform

namespace Vexmire {

class UIButtonTrigger;
class UIElement;

/// Ends a running tween without its callbacks and empties the slot that held it.
template <class TTween>
void KillTween(std::shared_ptr<TTween>& aTween) {
    if (aTween)
        aTween->Kill(false);
    aTween = nullptr;
}

/// One-line tweens of a widget's alpha, local position and local scale. Each starts a linear tween
/// on scaled time, bound to the target's object (a destroyed target ends it with the tweener's
/// warning), and returns it for the caller to chain ease, time mode, delay and callbacks:
///
///     UIWidgetExtension::ToAlpha(*badge, 0.0f, 1.0f, 0.5f)->SetEase(KelEase::OutSine).SetUpdate(true);
///
/// The forms with a start value set the property to it at once, then tween from there.
struct UIWidgetExtension {
    using FloatTween = std::shared_ptr<Kelmont::Tweening::KelTween>;
    using Vector3Tween = std::shared_ptr<Kelmont::Tweening::KelTweenVector3>;

    static FloatTween ToAlpha(Platform::Widget& aTarget, float aTo, float aDuration);
    static FloatTween ToAlpha(Platform::Widget& aTarget, float aFrom, float aTo, float aDuration);
    static Vector3Tween ToPosition(Platform::Widget& aTarget, const Platform::Vec3& aTo, float aDuration);
    static Vector3Tween ToPosition(Platform::Widget& aTarget, const Platform::Vec3& aFrom, const Platform::Vec3& aTo, float aDuration);
    static Vector3Tween ToScale(Platform::Widget& aTarget, const Platform::Vec3& aTo, float aDuration);
    static Vector3Tween ToScale(Platform::Widget& aTarget, const Platform::Vec3& aFrom, const Platform::Vec3& aTo, float aDuration);
};

/// The same for sprites (their widget forms are inherited), with their colour besides: read from
/// the sprite's stored colour and written through its colour setter.
struct UISpriteExtension : UIWidgetExtension {
    using ColorTween = std::shared_ptr<Kelmont::Tweening::KelTweenColor>;

    static ColorTween ToColor(Platform::SpriteWidget& aTarget, const Platform::Color& aColor, float aDuration);
    static ColorTween ToColor(Platform::SpriteWidget& aTarget, const Platform::Color& aFromColor, const Platform::Color& aToColor,
                              float aDuration);
};

/// The same for labels: a label is a widget, so the widget forms serve it (the alpha is the label
/// widget's).
struct UILabelExtension : UIWidgetExtension {};

/// The same for button triggers: the alpha goes through the trigger's `Alpha`, which initialises
/// the trigger first; position and scale are those of the trigger's transform.
struct UIButtonTriggerExtension {
    static UIWidgetExtension::FloatTween ToAlpha(UIButtonTrigger& aTarget, float aAlpha, float aDuration);
    static UIWidgetExtension::FloatTween ToAlpha(UIButtonTrigger& aTarget, float aFromAlpha, float aToAlpha, float aDuration);
    static UIWidgetExtension::Vector3Tween ToPosition(UIButtonTrigger& aTarget, const Platform::Vec3& aPosition, float aDuration);
    static UIWidgetExtension::Vector3Tween ToPosition(UIButtonTrigger& aTarget, const Platform::Vec3& aFromPosition,
                                                      const Platform::Vec3& aToPosition, float aDuration);
    static UIWidgetExtension::Vector3Tween ToScale(UIButtonTrigger& aTarget, const Platform::Vec3& aScale, float aDuration);
    static UIWidgetExtension::Vector3Tween ToScale(UIButtonTrigger& aTarget, const Platform::Vec3& aFromScale,
                                                   const Platform::Vec3& aToScale, float aDuration);
};

/// The alpha of a view or other element (its panel's, else its widget's), bound to its object.
struct UIElementExtension {
    static UIWidgetExtension::FloatTween ToAlpha(UIElement& aTarget, float aAlpha, float aDuration);
    static UIWidgetExtension::FloatTween ToAlpha(UIElement& aTarget, float aFromAlpha, float aToAlpha, float aDuration);
};

} // namespace Vexmire
