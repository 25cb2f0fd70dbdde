/*
 * Shows a boolean as a track colour and a knob position and reports clicks on the trigger of the
 * same object. OnWake hooks the click, whose handler only raises EventChange; a subscriber then
 * calls SetValue, which stores the value and lets UpdateVisual look up the state item and apply or
 * tween it. SetValue raises no event, so such a subscriber can call it without a loop.
 */
#include "game/ui/menus/kit/ToggleView.h"

#include "framework/tweening/KelTween.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

ToggleView::~ToggleView() {
    Forget();
    for (auto* tween : {&_tweenColor, &_tweenTogglePosition}) {
        if (*tween)
            (*tween)->Release();
    }
}

void ToggleView::OnWake() {
    UIElement::OnWake();
    _trigger = GetComponent<UIButtonTrigger>();
    if (UIButtonTrigger* trigger = _trigger.Get()) {
        Platform::Ref<ToggleView> self(this);
        _clickHandler = trigger->EventClick.Add([self](UIButtonTrigger*) {
            if (ToggleView* toggle = self.Get())
                toggle->EventChange.Invoke(toggle);
        });
    }
}

void ToggleView::OnDestroyed() { Forget(); }

// Runs from both OnDestroyed and the destructor; resetting _trigger makes the second run do
// nothing.
void ToggleView::Forget() {
    if (UIButtonTrigger* trigger = _trigger.Get())
        trigger->EventClick.Remove(_clickHandler);
    _trigger.Reset();
    _clickHandler = 0;
}

void ToggleView::SetValue(bool aValue, bool aAnimate) {
    _value = aValue;
    UpdateVisual(aAnimate);
}

ToggleView::StateItem ToggleView::GetState(State aState) const {
    for (const StateItem& item : states) {
        if (item.state == aState)
            return item;
    }
    return {aState, 0.0f, Platform::Color::Clear()};
}

void ToggleView::UpdateVisual(bool aAnimate) {
    const StateItem item = GetState(_value ? State::On : State::Off);
    // y and z are forced to 0, so the knob has to be laid out along its parent's x axis.
    const Platform::Vec3 knob(item.togglePosition, 0.0f, 0.0f);
    Platform::SpriteWidget* track = sprBackground.Get();
    Platform::SpriteWidget* toggle = sprToggle.Get();
    if (!aAnimate) {
        if (track != nullptr)
            track->SetColor(item.color);
        if (toggle != nullptr)
            toggle->GetTransform().SetLocalPosition(knob);
        return;
    }
    // Old tweens go first, or two would drive the same widget towards different ends. Clearing the
    // pointers also means that a missing widget leaves no released tween behind.
    for (auto* tween : {&_tweenColor, &_tweenTogglePosition}) {
        if (*tween)
            (*tween)->Release();
        *tween = nullptr;
    }
    if (track != nullptr) {
        _tweenColor = UISpriteExtension::ToColor(*track, item.color, 0.25f);
        _tweenColor->SetUpdate(true);
    }
    if (toggle != nullptr) {
        _tweenTogglePosition = UIWidgetExtension::ToPosition(*toggle, knob, 0.25f);
        _tweenTogglePosition->SetEase(KelEase::OutSine).SetUpdate(true);
    }
}

void ToggleView::StateItem::Describe(Platform::TypeBuilder<StateItem>& aType) {
    aType.Field("state", &StateItem::state).Serialized();
    aType.Field("togglePosition", &StateItem::togglePosition).Serialized();
    aType.Field("color", &StateItem::color).Serialized();
}

// _value is not registered, so a toggle begins as off, and OnWake here does not redraw it; the
// owner sets the first value.
void ToggleView::Describe(Platform::TypeBuilder<ToggleView>& aType) {
    aType.Base<UIElement>();
    aType.Field("sprBackground", &ToggleView::sprBackground).Serialized();
    aType.Field("sprToggle", &ToggleView::sprToggle).Serialized();
    aType.Field("states", &ToggleView::states).Serialized();
}

PLATFORM_REGISTER_TYPE(ToggleView)

} // namespace Vexmire
