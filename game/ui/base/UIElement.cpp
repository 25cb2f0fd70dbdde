/*
 * Gives views their shared start-up, alpha access and item-driven animations. OnWake caches the
 * components, has the members injected and only then asks for a layout handler, so an override may
 * rely on injected members. Each animation item keeps its own tween, which playing and stopping
 * find by the item's kind. Playing kills the old tween, places the target at its start and builds
 * a new one, so a replay never leaves two tweens on one item.
 */
#include "game/ui/base/UIElement.h"

#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/tweening/KelTween.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

void InjectDynamic(const std::type_info& aType, void* aSelf) {
    Kelmont::IInjector* injector = Kelmont::DI::Injector();
    const Platform::TypeInfo* type = Platform::TypeInfo::Find(std::type_index(aType));
    if (injector == nullptr || type == nullptr || aSelf == nullptr)
        return;
    // A type without marked members never reaches the injector.
    if (type->FieldsWith(Platform::FieldMark::Inject).empty())
        return;
    injector->Inject(*type, aSelf);
}

UIElement::~UIElement() { UnsubscribeLayout(); }

// Can be called repeatedly: the reference and id are cleared, so the destructor's call after an
// explicit one does nothing. A handler that is already gone is skipped.
void UIElement::UnsubscribeLayout() {
    if (ResizeScreenHandler* handler = _layoutHandler.Get())
        handler->EventResized.Remove(_resizeHandler);
    _layoutHandler.Reset();
    _resizeHandler = 0;
}

void UIElement::Initialize() {
    if (_isInitialized)
        return;
    // The lookups happen once, so a panel or widget added afterwards is not noticed.
    _isInitialized = true;
    _t = &GetTransform();
    _widget = GetComponent<Platform::Widget>();
    _panel = GetComponent<Platform::Panel>();
}

Platform::Widget* UIElement::GetWidget() {
    Initialize();
    return _widget;
}

float UIElement::Alpha() {
    Initialize();
    if (_panel != nullptr)
        return _panel->alpha;
    return _widget != nullptr ? _widget->Alpha() : 1.0f;
}

UIElement& UIElement::SetAlpha(float aAlpha) {
    Initialize();
    // Same order as in Alpha, so a value written is read back from the same component. With a
    // panel present the widget's own alpha stays as it is.
    if (_panel != nullptr) {
        _panel->SetAlpha(aAlpha);
    } else if (_widget != nullptr) {
        _widget->SetAlpha(aAlpha);
    }
    return *this;
}

void UIElement::SetActive(bool aActive) {
    _active = aActive;
    GetSceneObject().SetActive(aActive);
}

UIElement& UIElement::SetAnchor(Platform::SceneObject* aObject, float aLeft, float aTop, float aRight, float aBottom) {
    if (_widget != nullptr)
        _widget->SetAnchor(aObject, aLeft, aTop, aRight, aBottom);
    return *this;
}

UIElement& UIElement::SetAnchor(Platform::SceneObject* aObject, const Platform::Vec2& aPosition, float aLeft, float aTop, float aRight,
                                float aBottom) {
    if (_widget != nullptr)
        _widget->SetAnchor(aObject, aPosition, aLeft, aTop, aRight, aBottom);
    return *this;
}

// Shared by playing and resetting. A missing target is passed over silently here; PlayAnimation
// gives the warning itself.
void UIElement::ApplyFrom(const AnimationItem& aItem) {
    Platform::Widget* target = aItem.target.Get();
    if (target == nullptr)
        return;
    switch (aItem.style) {
    case AnimationStyle::Alpha: target->SetAlpha(aItem.from.x); break;
    case AnimationStyle::Scale: target->GetTransform().SetLocalScale(aItem.from); break;
    case AnimationStyle::Position: target->GetTransform().SetLocalPosition(aItem.from); break;
    }
}

void UIElement::PlayAnimation(AnimationKind aKind, AnimationCallback aCallback, float aDelay, bool aDestroyOnUnload) {
    for (AnimationItem& item : animations) {
        if (item.kind != aKind)
            continue;
        // Killed before the start value is written, or the old tween could overwrite it. Its
        // callback does not run, so an unfinished PlayAnimationThen never reaches its end.
        if (item._tween)
            item._tween->Kill(false);
        item._tween = nullptr;
        Platform::Widget* target = item.target.Get();
        if (target == nullptr) {
            Kelmont::K::Warning("An animation of `" + GetName() + "` has no target; it is skipped", "UIElement", this);
            continue;
        }
        // Applied now, not after the delay: with a delay of 0.5 s the target waits at its start
        // value for that half second.
        ApplyFrom(item);
        std::shared_ptr<Kelmont::Tweening::KelTween> tween;
        switch (item.style) {
        case AnimationStyle::Alpha: tween = UIWidgetExtension::ToAlpha(*target, item.to.x, item.duration); break;
        case AnimationStyle::Scale: tween = UIWidgetExtension::ToScale(*target, item.to, item.duration); break;
        case AnimationStyle::Position: tween = UIWidgetExtension::ToPosition(*target, item.to, item.duration); break;
        }
        // An item without keys moves linearly rather than standing still at the curve's 0.
        auto curve = item.curve.KeyCount() > 0 ? std::make_shared<const Platform::Curve>(item.curve) : nullptr;
        tween->SetPause(aDelay).SetEase(curve).SetUpdate(true).SetKillOnDeinitialize(aDestroyOnUnload);
        if (aCallback)
            tween->OnComplete(aCallback);
        item._tween = std::move(tween);
    }
}

void UIElement::PlayAnimationThen(AnimationKind aKind, AnimationCallback aDone) {
    int count = 0;
    for (const AnimationItem& item : animations) {
        // Items without a target are not counted because PlayAnimation skips them. Of three Show
        // items with one lacking a target, two count, and the second completion runs aDone;
        // counting three would leave it waiting for good.
        if (item.kind == aKind && item.target.Get() != nullptr)
            ++count;
    }
    if (count == 0) {
        // Still called, so that items without a target are reported.
        PlayAnimation(aKind);
        return;
    }
    // Shared, because every tween receives its own copy of the callback; a plain captured int
    // would be counted down separately in each.
    auto left = std::make_shared<int>(count);
    PlayAnimation(aKind, [left, done = std::move(aDone)] {
        if (--*left == 0 && done)
            done();
    });
}

// Targets stay where the tween had brought them, neither at the start nor at the end value.
void UIElement::StopAnimation(AnimationKind aKind) {
    for (AnimationItem& item : animations) {
        if (item.kind != aKind || !item._tween)
            continue;
        item._tween->Kill(false);
        item._tween = nullptr;
    }
}

void UIElement::StopAllAnimations() {
    for (AnimationItem& item : animations) {
        if (!item._tween)
            continue;
        item._tween->Kill(false);
        item._tween = nullptr;
    }
}

// Call StopAnimation first if the targets are to stay there, since a running tween moves them on.
void UIElement::ResetToBegining(AnimationKind aKind) {
    for (const AnimationItem& item : animations) {
        if (item.kind == aKind)
            ApplyFrom(item);
    }
}

void UIElement::OnWake() {
    Initialize();
    const Platform::TypeInfo* type = Platform::TypeInfo::Of(*this);
    // typeid gives the dynamic type, and Self turns this into the address of the whole derived
    // object, which can differ from the base's address under multiple inheritance.
    if (type != nullptr)
        InjectDynamic(typeid(*this), type->Self(this));
    ResizeScreenHandler* handler = LayoutHandler();
    if (handler == nullptr)
        return;
    // Kept so that UnsubscribeLayout can find the handler again and remove the id stored below.
    _layoutHandler = handler;
    // The handler may outlive the element, so the callback goes through a Ref and does nothing
    // once it is empty.
    Platform::Ref<UIElement> self(this);
    _resizeHandler = handler->OnResizeEvent([self](Platform::Vec2 aSize, float aScale) {
        if (UIElement* element = self.Get())
            element->UpdateVisual(aSize, aScale);
    });
    // The event only tells of later resizes, so the present size is applied by hand.
    UpdateVisual(Platform::Vec2(handler->Width(), handler->Height()), handler->Scale());
}

// The running tween is left out, being run-time state.
void UIElement::AnimationItem::Describe(Platform::TypeBuilder<AnimationItem>& aType) {
    aType.Field("target", &AnimationItem::target).Serialized();
    aType.Field("kind", &AnimationItem::kind).Serialized();
    aType.Field("style", &AnimationItem::style).Serialized();
    aType.Field("from", &AnimationItem::from).Serialized();
    aType.Field("to", &AnimationItem::to).Serialized();
    aType.Field("duration", &AnimationItem::duration).Serialized();
    aType.Field("curve", &AnimationItem::curve).Serialized();
}

void UIElement::Describe(Platform::TypeBuilder<UIElement>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("animations", &UIElement::animations).Serialized();
}

PLATFORM_REGISTER_TYPE(UIElement)

} // namespace Vexmire
