/*
 * Carries out the operations of the menu's element records by passing them on to the widgets that
 * a record refers to. Each operation looks its widget up at the moment of the call and skips it
 * when it is absent. Because the records hold references, a copy acts on the same widgets as the
 * record it came from. The button's Show is the one operation here that keeps state between calls,
 * in the two tween pointers of its record.
 */
#include "game/ui/menus/kit/SettingsElements.h"

#include "framework/tweening/KelTween.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

namespace {

void SetText(const Platform::Ref<Platform::Label>& aLabel, const std::string& aText) {
    if (Platform::Label* label = aLabel.Get())
        label->SetText(aText);
}

// Switches the whole scene object that the component sits on, not just the component.
template <class T>
void SetObjectActive(const Platform::Ref<T>& aRef, bool aActive) {
    if (T* component = aRef.Get())
        component->GetSceneObject().SetActive(aActive);
}

// Takes the pointer by reference so that the caller's own field is cleared along with the stop.
void KillTween(std::shared_ptr<Kelmont::Tweening::KelTween>& aTween) {
    if (aTween)
        aTween->Kill(false);
    aTween = nullptr;
}

} // namespace

ButtonElement ButtonElement::SetCaption(const std::string& aText) {
    SetText(label, aText);
    return *this;
}

// Takes effect at once and regardless of `neverHide`, which only Show respects. The label is not
// switched separately here, unlike in ListElement and ToggleElement.
ButtonElement ButtonElement::SetEnabled(bool aEnabled) {
    SetObjectActive(button, aEnabled);
    return *this;
}

// The tweens to stop are found through this record, so repeated calls should go to the same stored
// record: a copy taken before an earlier Show does not know the tweens which that call started.
ButtonElement ButtonElement::Show(bool aValue) {
    UIButtonTrigger* target = button.Get();
    if (neverHide || target == nullptr)
        return *this;
    const Platform::Vec3 raised(0.0f, 62.0f, 0.0f);
    // Both tweens are stopped before either direction starts. A hide left running would reach its
    // completion step and deactivate a button that has just been shown again.
    KillTween(_tweenAlpha);
    KillTween(_tweenPosition);
    if (aValue) {
        target->GetSceneObject().SetActive(true);
        _tweenAlpha = UIButtonTriggerExtension::ToAlpha(*target, 0.0f, 1.0f, 0.25f);
        _tweenAlpha->SetEase(KelEase::OutSine).SetUpdate(true);
        _tweenPosition = UIButtonTriggerExtension::ToPosition(*target, raised, Platform::Vec3(), 0.25f);
        _tweenPosition->SetEase(KelEase::OutSine).SetUpdate(true);
        return *this;
    }
    // Hiding passes only an end value and a duration, where showing also passes the start value:
    // 0, 1 and 0.25 there, 0 and 0.15 here.
    _tweenAlpha = UIButtonTriggerExtension::ToAlpha(*target, 0.0f, 0.15f);
    _tweenAlpha->SetEase(KelEase::InSine).SetUpdate(true);
    // The callback runs after this method has returned, so it holds a Ref and looks the button up
    // again, in case it was destroyed during the 0.15 s.
    Platform::Ref<UIButtonTrigger> ref(target);
    _tweenPosition = UIButtonTriggerExtension::ToPosition(*target, raised, 0.15f);
    // Deactivation waits for the end of the movement; the fade lasts equally long, so neither is
    // cut short.
    _tweenPosition->SetEase(KelEase::InSine).SetUpdate(true).OnComplete([ref] {
        if (UIButtonTrigger* b = ref.Get())
            b->GetSceneObject().SetActive(false);
    });
    return *this;
}

LabelElement LabelElement::SetCaption(const std::string& aText) {
    SetText(label, aText);
    return *this;
}

// Taken by value and moved on, so a caller that passes a temporary pays for no copy of the items.
// Set the values before calling Select, which searches what the list holds at that time.
ListElement ListElement::SetValue(std::vector<ListViewItem> aValues) {
    if (ListView* view = list.Get())
        view->SetValues(std::move(aValues));
    return *this;
}

ListElement ListElement::SetCaption(const std::string& aText) {
    SetText(label, aText);
    return *this;
}

ListElement ListElement::Select(const std::string& aCaption) {
    if (ListView* view = list.Get())
        view->Select(aCaption);
    return *this;
}

ListElement ListElement::Select(int aIndex) {
    if (ListView* view = list.Get())
        view->Select(aIndex);
    return *this;
}

// The label is a widget of its own beside the list, so both have to be switched or the caption
// would be left standing alone.
ListElement ListElement::SetEnable(bool aEnabled) {
    SetObjectActive(list, aEnabled);
    SetObjectActive(label, aEnabled);
    return *this;
}

// The value is handed over as it is; keeping it within 0..1 is up to the caller.
SliderElement SliderElement::SetValue(float aValue) {
    if (Platform::Slider* view = slider.Get())
        view->SetValue(aValue);
    return *this;
}

SliderElement SliderElement::SetCaption(const std::string& aText) {
    SetText(label, aText);
    return *this;
}

ToggleElement ToggleElement::SetValue(bool aValue, bool aAnimate) {
    if (ToggleView* view = toggle.Get())
        view->SetValue(aValue, aAnimate);
    return *this;
}

ToggleElement ToggleElement::SetCaption(const std::string& aText) {
    SetText(label, aText);
    return *this;
}

ToggleElement ToggleElement::SetEnable(bool aEnabled) {
    SetObjectActive(toggle, aEnabled);
    SetObjectActive(label, aEnabled);
    return *this;
}

// The tween pointers are left out because they exist only while the menu runs.
void ButtonElement::Describe(Platform::TypeBuilder<ButtonElement>& aType) {
    aType.Field("name", &ButtonElement::name).Serialized();
    aType.Field("kind", &ButtonElement::kind).Serialized();
    aType.Field("button", &ButtonElement::button).Serialized();
    aType.Field("label", &ButtonElement::label).Serialized();
    aType.Field("neverHide", &ButtonElement::neverHide).Serialized();
}

void LabelElement::Describe(Platform::TypeBuilder<LabelElement>& aType) {
    aType.Field("name", &LabelElement::name).Serialized();
    aType.Field("kind", &LabelElement::kind).Serialized();
    aType.Field("label", &LabelElement::label).Serialized();
}

void ListElement::Describe(Platform::TypeBuilder<ListElement>& aType) {
    aType.Field("name", &ListElement::name).Serialized();
    aType.Field("kind", &ListElement::kind).Serialized();
    aType.Field("list", &ListElement::list).Serialized();
    aType.Field("label", &ListElement::label).Serialized();
}

void SliderElement::Describe(Platform::TypeBuilder<SliderElement>& aType) {
    aType.Field("name", &SliderElement::name).Serialized();
    aType.Field("kind", &SliderElement::kind).Serialized();
    aType.Field("slider", &SliderElement::slider).Serialized();
    aType.Field("label", &SliderElement::label).Serialized();
}

void ToggleElement::Describe(Platform::TypeBuilder<ToggleElement>& aType) {
    aType.Field("name", &ToggleElement::name).Serialized();
    aType.Field("kind", &ToggleElement::kind).Serialized();
    aType.Field("toggle", &ToggleElement::toggle).Serialized();
    aType.Field("label", &ToggleElement::label).Serialized();
}

void TooltipElement::Describe(Platform::TypeBuilder<TooltipElement>& aType) {
    aType.Field("name", &TooltipElement::name).Serialized();
    aType.Field("kind", &TooltipElement::kind).Serialized();
    aType.Field("button", &TooltipElement::button).Serialized();
}

} // namespace Vexmire
