/*
 * Moves a view between hidden and shown with three tweens, one for each bar and one for the alpha.
 * Show puts the view at its starting pose, waits out the delay and hands over to ShowInternal;
 * Hide drops the handlers and goes to HideInternal, at once or after waiting for visibility. Both
 * internal steps first kill the running tweens, so a reversal does not leave two animations
 * pulling at one widget. Callbacks that run later hold a Ref and check it, because the view may
 * have been destroyed meanwhile.
 */
#include "game/ui/base/FullScreenView.h"

#include "framework/core/KelDelayed.h"
#include "framework/tasks/KelTaskManager.h"
#include "framework/tweening/KelTween.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;
using Platform::Vec3;

// The tweens act on this view and its bars, so they must not outlive it.
FullScreenView::~FullScreenView() { KillTweens(); }

float FullScreenView::ViewHeight() {
    // Without a widget the height counts as 0, and the bars are then placed around the centre
    // line.
    Platform::Widget* widget = GetWidget();
    if (widget == nullptr)
        return 0.0f;
    widget->UpdateAnchors(); // the anchored size of this frame, also before the first draw
    return static_cast<float>(widget->height);
}

Vec3 FullScreenView::BarPosition(const Platform::Widget& aBar, bool aIsTop, BarPlacement aPlacement) {
    // With a view 1080 high and a bar 100 high, half is 540 and bar is 50: parked gives y = 590,
    // shown 490 and resized 500. The bottom bar gets the same values negated.
    const float half = ViewHeight() / 2.0f;
    const float bar = static_cast<float>(aBar.height) / 2.0f;
    float y = 0.0f;
    switch (aPlacement) {
    case BarPlacement::Parked: y = half + bar; break;
    case BarPlacement::Shown: y = half - bar; break;
    case BarPlacement::Resized: y = half - bar + 10.0f; break;
    }
    return Vec3(0.0f, aIsTop ? y : -y, 0.0f);
}

void FullScreenView::PlaceBars(BarPlacement aPlacement) {
    if (Platform::Widget* bar = bottom.Get())
        bar->GetTransform().SetLocalPosition(BarPosition(*bar, false, aPlacement));
    if (Platform::Widget* bar = top.Get())
        bar->GetTransform().SetLocalPosition(BarPosition(*bar, true, aPlacement));
}

void FullScreenView::KillTweens() {
    // Iterates over the members' addresses, so the members themselves are emptied and a second
    // call finds nothing to kill.
    for (auto* tween : {&_tweenTop, &_tweenBottom, &_tweenAlpha}) {
        if (*tween)
            (*tween)->Kill(false);
        *tween = nullptr;
    }
}

FullScreenView& FullScreenView::Show() {
    SetActive(true);
    // Alpha 0 and parked bars are set before the delay starts, so activation does not flash the
    // finished layout.
    SetAlpha(0.0f);
    PlaceBars(BarPlacement::Parked);
    const float delay = ShowDelay();
    // Without a delay the view is already visible when Show returns. With one, IsVisible stays
    // false until the callback runs, and a Hide in between takes the waiting branch.
    if (delay <= 0.0f) {
        AddHandlers();
        ShowInternal();
        return *this;
    }
    Platform::Ref<FullScreenView> self(this);
    Kelmont::KelDelayed::Call(delay, [self] {
        if (FullScreenView* view = self.Get()) {
            view->AddHandlers();
            view->ShowInternal();
        }
    })->SetUpdate(true);
    return *this;
}

FullScreenView& FullScreenView::Hide() {
    RemoveHandlers();
    if (_isVisible) {
        HideInternal();
        return *this;
    }
    Platform::Ref<FullScreenView> self(this);
    // The wait also ends when the view is gone, otherwise the task would poll forever; that is why
    // the next step checks the Ref again.
    Kelmont::Tasks::KelTaskManager::Do()
        .Task([self] { return self.Get() == nullptr || self->IsVisible(); })
        .InstantTask([self] {
            if (FullScreenView* view = self.Get())
                view->HideInternal();
        })
        .SetUpdate(true);
    return *this;
}

void FullScreenView::ShowInternal() {
    // Must come before the new tweens are stored, since overwriting the pointers would lose the
    // only handles for stopping the old ones.
    KillTweens();
    if (Platform::Widget* bar = bottom.Get()) {
        // Start and end are both given, so the slide begins at the parked position wherever the
        // bar was left.
        _tweenBottom = UIWidgetExtension::ToPosition(*bar, BarPosition(*bar, false, BarPlacement::Parked),
                                                     BarPosition(*bar, false, BarPlacement::Shown), kMoveDuration);
        _tweenBottom->SetEase(KelEase::OutCubic).SetUpdate(true);
    }
    if (Platform::Widget* bar = top.Get()) {
        _tweenTop = UIWidgetExtension::ToPosition(*bar, BarPosition(*bar, true, BarPlacement::Parked),
                                                  BarPosition(*bar, true, BarPlacement::Shown), kMoveDuration);
        _tweenTop->SetEase(KelEase::OutCubic).SetUpdate(true);
    }
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, kMoveDuration);
    _tweenAlpha->SetEase(KelEase::OutSine).SetUpdate(true);
    // Set when the animation starts, not when it ends, so a Hide during the fade in acts
    // immediately.
    _isVisible = true;
}

void FullScreenView::HideInternal() {
    KillTweens();
    if (Platform::Widget* bar = bottom.Get()) {
        // Only the target is passed, unlike in ShowInternal, so a bar caught halfway in can turn
        // back from there.
        _tweenBottom = UIWidgetExtension::ToPosition(*bar, BarPosition(*bar, false, BarPlacement::Parked), kMoveDuration);
        _tweenBottom->SetEase(KelEase::OutCubic).SetUpdate(true);
    }
    if (Platform::Widget* bar = top.Get()) {
        _tweenTop = UIWidgetExtension::ToPosition(*bar, BarPosition(*bar, true, BarPlacement::Parked), kMoveDuration);
        _tweenTop->SetEase(KelEase::OutCubic).SetUpdate(true);
    }
    _isVisible = false;
    Platform::Ref<FullScreenView> self(this);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, HideFadeDuration());
    // Deactivation hangs on the fade, not on the bars: a subclass with a 0.25 s fade is switched
    // off halfway through the 0.5 s slide. ShowInternal kills this tween first, so that a fade
    // still running at that point does not switch the reshown view off.
    _tweenAlpha->SetEase(KelEase::OutCubic).SetUpdate(true).OnComplete([self] {
        if (FullScreenView* view = self.Get())
            view->SetActive(false);
    });
}

void FullScreenView::AddHandlers() {
    // The flag makes repeated calls harmless: two Shows in a row subscribe once, and
    // RemoveHandlers without a subscription does nothing.
    if (_isHasHandlers)
        return;
    _isHasHandlers = true;
    SubscribeHandlers();
}

void FullScreenView::RemoveHandlers() {
    if (!_isHasHandlers)
        return;
    _isHasHandlers = false;
    UnsubscribeHandlers();
}

void FullScreenView::UpdateVisual(const Platform::Vec2& aScreenSize, float aScale) {
    (void)aScreenSize, (void)aScale;
    // BarPosition reads the view's height afresh, which is why the passed size and scale can be
    // ignored.
    PlaceBars(BarPlacement::Resized);
}

void FullScreenView::Describe(Platform::TypeBuilder<FullScreenView>& aType) {
    aType.Base<UIElement>();
    aType.Field("top", &FullScreenView::top).Serialized();
    aType.Field("bottom", &FullScreenView::bottom).Serialized();
    aType.Field("center", &FullScreenView::center).Serialized();
    aType.Field("ResizeScreenHandler", &FullScreenView::resizeScreenHandler).Inject();
}

PLATFORM_REGISTER_TYPE(FullScreenView)

} // namespace Vexmire
