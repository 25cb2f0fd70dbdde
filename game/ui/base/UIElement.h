#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/KelEvent.h"
#include "platform/core/Curve.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Tweening {
class KelTween;
}

namespace Platform {
class Panel;
class SceneObject;
class Transform;
class Widget;
} // namespace Platform

namespace Vexmire {

class ResizeScreenHandler;

/// The base of every view, HUD widget and software cursor: the element's own visibility flag,
/// the widget on the same object, its alpha, its anchoring to another object's rectangle, and
/// designer-set animations played by kind on unscaled time.
///
/// When the object wakes: `Initialize`, then injection of the element's marked members, then,
/// for an element that lays itself out (`LayoutHandler` gives a resize handler), `UpdateVisual`
/// is subscribed to the handler's resize event and run once.
class UIElement : public Platform::SceneComponent {
public:
    enum class AnimationKind { Show = 0, Hide = 1, Pop = 2 };
    enum class AnimationStyle { Position = 0, Scale = 1, Alpha = 2 };

    /// One declarative animation: `target`'s local position, local scale or alpha (x only) from
    /// `from` to `to` in `duration` seconds along `curve` (linear when it has no keys).
    struct AnimationItem {
        Platform::Ref<Platform::Widget> target;
        AnimationKind kind = AnimationKind::Show;
        AnimationStyle style = AnimationStyle::Position;
        Platform::Vec3 from;
        Platform::Vec3 to;
        float duration = 0.0f; // seconds
        Platform::Curve curve;
        std::shared_ptr<Kelmont::Tweening::KelTween> _tween; // the tween now running for this item

        static void Describe(Platform::TypeBuilder<AnimationItem>& aType);
    };

    using AnimationCallback = std::function<void()>;

    std::vector<AnimationItem> animations;

    ~UIElement() override;

    /// Once only: caches the transform, the widget and the panel on the same object (none when absent).
    void Initialize();

    /// The widget on the same object, or none.
    [[nodiscard]] Platform::Widget* GetWidget();
    /// The element's alpha: that of the panel on the same object when it has one (a widget's
    /// alpha does not reach the widgets below it, a panel's does, so a view fades as a whole),
    /// else the widget's; 1 with neither.
    [[nodiscard]] float Alpha();
    UIElement& SetAlpha(float aAlpha);

    [[nodiscard]] virtual bool Active() const { return _active; }
    /// Stores the flag and switches the scene object's own active state to it.
    virtual void SetActive(bool aActive);

    /// Anchors the widget to aObject's rectangle: left and bottom edges at relative 0, right and
    /// top at 1, with the pixel offsets rounded half to even. Uses the widget cached when the
    /// element woke; without one it does nothing.
    UIElement& SetAnchor(Platform::SceneObject* aObject, float aLeft, float aTop, float aRight, float aBottom);
    /// Anchors each edge at its own relative position (aLeft, aBottom, aRight, aTop) with offsets
    /// that keep the widget's present size centred on aPosition.
    UIElement& SetAnchor(Platform::SceneObject* aObject, const Platform::Vec2& aPosition, float aLeft, float aTop, float aRight,
                         float aBottom);

    /// Plays every item of that kind, in order: its running tween killed, its target set to `from`
    /// at once, then tweened to `to` after aDelay seconds, on unscaled time. aCallback (may be
    /// empty) runs once per item as each completes; with no item of the kind it never runs.
    /// aDestroyOnUnload: the tweens end when the engine deinitialises.
    void PlayAnimation(AnimationKind aKind, AnimationCallback aCallback = nullptr, float aDelay = 0.0f, bool aDestroyOnUnload = false);
    /// As `PlayAnimation`, with aDone run once, when the last item of the kind has completed
    /// (never with no item of the kind, or when a later play replaces the tweens).
    void PlayAnimationThen(AnimationKind aKind, AnimationCallback aDone);
    /// Kills, without callbacks, the running tween of every item of that kind.
    void StopAnimation(AnimationKind aKind);
    /// Kills, without callbacks, the running tween of every item.
    void StopAllAnimations();
    /// Puts the target of every item of that kind at its `from` at once; running tweens go on.
    void ResetToBegining(AnimationKind aKind);

    /// Lays the element out for a layout size in UI units and its scale; the base does nothing.
    virtual void UpdateVisual(const Platform::Vec2& aScreenSize, float aScale) { (void)aScreenSize, (void)aScale; }

    /// Stops laying the element out on resizes (it no longer hears the resize handler).
    void UnsubscribeLayout();

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<UIElement>& aType);

protected:
    /// The resize handler this element lays itself out by, or none (the base: none). Asked once
    /// the element's members are injected.
    [[nodiscard]] virtual ResizeScreenHandler* LayoutHandler() const { return nullptr; }

    Platform::Widget* _widget = nullptr; // the widget on the same object; owned by the object
    Platform::Transform* _t = nullptr;   // the object's transform
    Platform::Panel* _panel = nullptr;   // the panel on the same object; owned by the object
    bool _active = true;
    bool _isInitialized = false;

private:
    static void ApplyFrom(const AnimationItem& aItem);

    Platform::Ref<ResizeScreenHandler> _layoutHandler;
    Kelmont::KelEvent<Platform::Vec2, float>::HandlerId _resizeHandler = 0;
};

inline const Platform::EnumInfo& DescribeEnum(UIElement::AnimationKind) {
    static const auto info = Platform::EnumInfo::Make<UIElement::AnimationKind>(
        "AnimationKind",
        {{"Show", UIElement::AnimationKind::Show}, {"Hide", UIElement::AnimationKind::Hide}, {"Pop", UIElement::AnimationKind::Pop}});
    return info;
}
inline const Platform::EnumInfo& DescribeEnum(UIElement::AnimationStyle) {
    static const auto info =
        Platform::EnumInfo::Make<UIElement::AnimationStyle>("AnimationStyle", {{"Position", UIElement::AnimationStyle::Position},
                                                                               {"Scale", UIElement::AnimationStyle::Scale},
                                                                               {"Alpha", UIElement::AnimationStyle::Alpha}});
    return info;
}

/// Fills the inject-marked members of aObject as its dynamic type declares them, when an injector
/// is set (none before the composition root has run: nothing is filled). aSelf is the object's
/// most-derived address.
void InjectDynamic(const std::type_info& aType, void* aSelf);

} // namespace Vexmire
