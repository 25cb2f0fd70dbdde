/*
 * Carries a touch layout between plain arrays and the controls of one scheme, and lets the player
 * resize the control released last. Array entry i belongs to item i of the scheme's list, so
 * writing and reading must walk the items in the same order. SetInputScheme makes a scheme current
 * and shows its controls; ResetSchemeToDefaults works on that current scheme, while the array
 * setters and getters take the scheme as an argument. Pressing a movable control clears the
 * current control and fades the scale buttons out; releasing one brings them back beside it and
 * makes it the target of plus and minus.
 */
#include "game/ui/menus/controls/MobileControlsEditorView.h"

#include <cmath>

#include "framework/log/K.h"
#include "framework/tweening/KelTween.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "game/ui/menus/controls/MovableButtonView.h"
#include "game/ui/menus/kit/ListView.h"
#include "game/ui/menus/touch/TouchInputView.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::Tweening::KelEase;
using Platform::Vec3;

namespace {

constexpr const char* kSender = "MobileControlsEditorView";
constexpr float kHideDuration = 0.1f;  // the scale buttons going
constexpr float kShowDuration = 0.25f; // and coming

// The index is the item's place in its scheme's list, which is also its place in the layout
// arrays. Callers log and go on to the next item.
void WarnMissing(const char* aWhat, const std::string& aItemKind, InputScheme aScheme, size_t aIndex) {
    K::Warning("Item " + aItemKind + " has missed " + aWhat + " (Scheme " + TouchEnumName(aScheme) + ":" + std::to_string(aIndex) + ").",
               kSender);
}

bool Inside(size_t aIndex, size_t aSize) { return aIndex < aSize; }

// Relies on the default floating-point rounding mode, where nearbyint sends halves to the even
// neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
int32_t RoundHalfEven(float aValue) { return static_cast<int32_t>(std::nearbyint(aValue)); }

// The movable control of an item: its object, or none.
template <class TItem>
UIButtonTrigger* ObjectOf(const TItem& aItem);
// Buttons and sticks keep their control in differently named members; these specialisations let
// the templates below treat both item types alike.
template <>
UIButtonTrigger* ObjectOf(const MobileControlsEditorView::ButtonItem& aItem) {
    return aItem.button.Get();
}
template <>
UIButtonTrigger* ObjectOf(const MobileControlsEditorView::TouchStickItem& aItem) {
    return aItem.stick.Get();
}

// Matches items to array entries by index alone, so the arrays must come from a list in the same
// order. A missing control is logged and skipped without shifting the entries after it.
template <class TItem>
void Place(const std::vector<TItem>& aItems, const char* aWhat, InputScheme aScheme, const std::vector<int32_t>& aX,
           const std::vector<int32_t>& aY, const std::vector<float>& aScales) {
    for (size_t i = 0; i < aItems.size(); ++i) {
        UIButtonTrigger* control = ObjectOf(aItems[i]);
        if (control == nullptr) {
            WarnMissing(aWhat, TouchEnumName(aItems[i].kind), aScheme, i);
            continue;
        }
        // An item needs its entry in all three arrays. With five items but four scales, the fifth
        // keeps both its position and its scale, even if its x and y are there.
        if (!Inside(i, aX.size()) || !Inside(i, aY.size()) || !Inside(i, aScales.size()))
            continue;
        control->GetTransform().SetLocalPosition(Vec3(static_cast<float>(aX[i]), static_cast<float>(aY[i]), 0.0f));
        // A control without a movable view is still moved; just its scale is left alone.
        if (auto* movable = control->GetComponent<MovableButtonView>())
            movable->SetScale(aScales[i]);
    }
}

// The reverse of Place: reads positions and scales back into arrays with one entry per item.
template <class TItem>
void Read(const std::vector<TItem>& aItems, const char* aWhat, InputScheme aScheme, std::vector<int32_t>& aX, std::vector<int32_t>& aY,
          std::vector<float>& aScales) {
    // Sizing the arrays up front drops their old contents and keeps the indexes aligned: if item 1
    // of 3 has no control, its entries stay 0 and item 2 still lands at index 2.
    aX.assign(aItems.size(), 0);
    aY.assign(aItems.size(), 0);
    aScales.assign(aItems.size(), 0.0f);
    for (size_t i = 0; i < aItems.size(); ++i) {
        const UIButtonTrigger* control = ObjectOf(aItems[i]);
        if (control == nullptr) {
            WarnMissing(aWhat, TouchEnumName(aItems[i].kind), aScheme, i);
            continue;
        }
        const Vec3& position = control->GetTransform().LocalPosition();
        // Fractions left by dragging are lost here: a control at x 120.4 is stored as 120 and
        // comes back at 120.
        aX[i] = RoundHalfEven(position.x);
        aY[i] = RoundHalfEven(position.y);
        if (const auto* movable = control->GetComponent<MovableButtonView>())
            aScales[i] = movable->Scale();
    }
}

template <class TItem>
void Reset(const std::vector<TItem>& aItems, const char* aWhat, InputScheme aScheme) {
    for (size_t i = 0; i < aItems.size(); ++i) {
        UIButtonTrigger* control = ObjectOf(aItems[i]);
        if (control == nullptr) {
            WarnMissing(aWhat, TouchEnumName(aItems[i].kind), aScheme, i);
            continue;
        }
        // Unlike Place, this takes the position from the item itself, so no array length matters
        // and the designed fraction is kept.
        control->GetTransform().SetLocalPosition(aItems[i].defaultPosition);
        if (auto* movable = control->GetComponent<MovableButtonView>())
            movable->SetScale(1.0f);
    }
}

// Sets the state both ways, so an item that belongs to the scheme but has isActive false is
// switched off here.
template <class TItem>
void Activate(const std::vector<TItem>& aItems, const char* aWhat, InputScheme aScheme) {
    for (size_t i = 0; i < aItems.size(); ++i) {
        UIButtonTrigger* control = ObjectOf(aItems[i]);
        if (control == nullptr) {
            WarnMissing(aWhat, TouchEnumName(aItems[i].kind), aScheme, i);
            continue;
        }
        control->GetSceneObject().SetActive(aItems[i].isActive);
    }
}

} // namespace

// The tweens are held through shared pointers, so dropping the view's copies alone would not have
// to end them; they are killed explicitly.
MobileControlsEditorView::~MobileControlsEditorView() {
    for (auto& tween : _scaleButtonTweens)
        KillTween(tween);
}

// The result points into the schemes vector, so it must not be kept across a change to that
// vector.
const MobileControlsEditorView::SchemeItem* MobileControlsEditorView::GetScheme(InputScheme aKind) const {
    for (const SchemeItem& scheme : schemes) {
        if (scheme.kind == aKind)
            return &scheme;
    }
    return nullptr;
}

// Hides the scale buttons at once, without the fade, and forgets the current control. The tweens
// are killed first so that none goes on animating a button that has just been switched off.
void MobileControlsEditorView::ScaleButtonsOff() {
    for (auto& tween : _scaleButtonTweens)
        KillTween(tween);
    for (UIButtonTrigger* button : {btnPlus.Get(), btnMinus.Get()}) {
        if (button != nullptr)
            button->GetSceneObject().SetActive(false);
    }
    // With no current control, ChangeScale returns early, so plus and minus cannot resize a
    // control of the scheme being left or reset.
    _currentMovable.Reset();
}

void MobileControlsEditorView::SetInputScheme(InputScheme aKind) {
    ScaleButtonsOff();
    // Stored before the lookup, so GetInputScheme reports the requested kind even when the view
    // has no such scheme; the controls then stay as they were.
    _currentScheme = aKind;
    const SchemeItem* scheme = GetScheme(aKind);
    if (scheme == nullptr)
        return;
    // Every scheme's controls but this one's go first, so a control two schemes share shows.
    for (const SchemeItem& other : schemes) {
        // Compares addresses, not kinds: a second entry of the same kind counts as another scheme
        // and its controls are switched off too.
        if (&other == scheme)
            continue;
        for (const ButtonItem& item : other.buttons) {
            if (UIButtonTrigger* control = item.button.Get())
                control->GetSceneObject().SetActive(false);
        }
        for (const TouchStickItem& item : other.sticks) {
            if (UIButtonTrigger* control = item.stick.Get())
                control->GetSceneObject().SetActive(false);
        }
    }
    Activate(scheme->buttons, "button", aKind);
    Activate(scheme->sticks, "stick", aKind);
}

// An unknown scheme is ignored. Neither setter changes the current scheme or moves the scale
// buttons.
void MobileControlsEditorView::SetButtons(InputScheme aKind, const std::vector<int32_t>& aX, const std::vector<int32_t>& aY,
                                          const std::vector<float>& aScales) {
    if (const SchemeItem* scheme = GetScheme(aKind))
        Place(scheme->buttons, "button", aKind, aX, aY, aScales);
}

void MobileControlsEditorView::SetSticks(InputScheme aKind, const std::vector<int32_t>& aX, const std::vector<int32_t>& aY,
                                         const std::vector<float>& aScales) {
    if (const SchemeItem* scheme = GetScheme(aKind))
        Place(scheme->sticks, "stick", aKind, aX, aY, aScales);
}

// When the view has no such scheme, the arrays are left exactly as the caller passed them, not
// cleared.
void MobileControlsEditorView::GetButtons(InputScheme aKind, std::vector<int32_t>& aX, std::vector<int32_t>& aY,
                                          std::vector<float>& aScales) const {
    if (const SchemeItem* scheme = GetScheme(aKind))
        Read(scheme->buttons, "button", aKind, aX, aY, aScales);
}

void MobileControlsEditorView::GetSticks(InputScheme aKind, std::vector<int32_t>& aX, std::vector<int32_t>& aY,
                                         std::vector<float>& aScales) const {
    if (const SchemeItem* scheme = GetScheme(aKind))
        Read(scheme->sticks, "stick", aKind, aX, aY, aScales);
}

// Changes just the controls on screen; a caller that keeps the layout in arrays has to read them
// again with GetButtons and GetSticks afterwards.
void MobileControlsEditorView::ResetSchemeToDefaults() {
    ScaleButtonsOff();
    const SchemeItem* scheme = GetScheme(_currentScheme);
    if (scheme == nullptr)
        return;
    Reset(scheme->buttons, "button", _currentScheme);
    Reset(scheme->sticks, "stick", _currentScheme);
}

// With the control at (300, -120) and an offset of 90, plus goes to (210, -120) and minus to (390,
// -120), before any change of frame.
void MobileControlsEditorView::UpdateScaleButtons(const MovableButtonView& aMovable) {
    // The control's place in its root container's parent frame, carried into the scale buttons' frame.
    const Vec3 p = aMovable.ScreenPosition();
    const float o = aMovable.ScaleOffset();
    const Platform::Transform* root = aMovable.rootContainer.Get();
    const Platform::Transform* frame = root != nullptr ? root->Parent() : nullptr;
    auto place = [&](UIButtonTrigger* aButton, float aDx) {
        if (aButton == nullptr)
            return;
        Platform::Transform& transform = aButton->GetTransform();
        Vec3 local(p.x + aDx, p.y, 0.0f);
        // The conversion goes through world space and is needed just when the button hangs under a
        // different parent. Without a frame or a parent the coordinates are used as they are.
        if (frame != nullptr && transform.Parent() != nullptr && transform.Parent() != frame)
            local = transform.Parent()->InverseTransformPoint(frame->TransformPoint(local));
        transform.SetLocalPosition(Vec3(local.x, local.y, 0.0f));
    };
    place(btnPlus.Get(), -o);
    place(btnMinus.Get(), o);
}

// Runs when a control is pressed. The current control is cleared before the fade starts, so a
// click on a button that is still shrinking changes nothing.
void MobileControlsEditorView::OverButtonHandler(MovableButtonView* aMovable) {
    (void)aMovable;
    _currentMovable.Reset();
    size_t slot = 0;
    for (UIButtonTrigger* button : {btnPlus.Get(), btnMinus.Get()}) {
        // Both slots are taken before the checks below, so a missing plus button still leaves
        // slots 2 and 3 to minus.
        TweenPtr& alpha = _scaleButtonTweens[slot++];
        TweenPtr& scale = _scaleButtonTweens[slot++];
        KillTween(alpha);
        KillTween(scale);
        if (button == nullptr || !button->GetSceneObject().IsActiveSelf())
            continue;
        // The completion callback holds a reference, not a raw pointer, so a button destroyed
        // during the fade is skipped. The button is switched off there and not here, or the fade
        // would not be seen.
        Platform::Ref<UIButtonTrigger> target(button);
        alpha = UIButtonTriggerExtension::ToAlpha(*button, 0.0f, kHideDuration);
        alpha->SetEase(KelEase::InSine).SetUpdate(true);
        scale = UIButtonTriggerExtension::ToScale(*button, Vec3(0.0f, 0.0f, 0.0f), kHideDuration);
        scale->SetEase(KelEase::InSine).SetUpdate(true).OnComplete([target] {
            if (UIButtonTrigger* done = target.Get())
                done->GetSceneObject().SetActive(false);
        });
    }
}

// Runs when a control is released, and brings the buttons back at its new place.
void MobileControlsEditorView::OutButtonHandler(MovableButtonView* aMovable) {
    if (aMovable == nullptr)
        return;
    size_t slot = 0;
    for (UIButtonTrigger* button : {btnPlus.Get(), btnMinus.Get()}) {
        TweenPtr& alpha = _scaleButtonTweens[slot++];
        TweenPtr& scale = _scaleButtonTweens[slot++];
        // A control released within 0.1 s of its press finds the hide tweens still running; left
        // alone, their completion would switch the button off again while it is being shown.
        KillTween(alpha);
        KillTween(scale);
        if (button == nullptr)
            continue;
        button->GetSceneObject().SetActive(true);
        alpha = UIButtonTriggerExtension::ToAlpha(*button, 1.0f, kShowDuration);
        alpha->SetEase(KelEase::OutSine).SetUpdate(true);
        scale = UIButtonTriggerExtension::ToScale(*button, Vec3(1.0f, 1.0f, 1.0f), kShowDuration);
        scale->SetEase(KelEase::OutSine).SetUpdate(true);
    }
    // The buttons are placed on release, once the drag is over, so they do not have to follow the
    // control while it moves.
    UpdateScaleButtons(*aMovable);
    _currentMovable = Platform::Ref<MovableButtonView>(aMovable);
}

// The limit is checked on the side of the step. From 1.0, plus gives 1.25, 1.5 and 1.75 and then
// stays there; minus gives 0.75 and 0.5 and then stays. The buttons are placed again after the
// change.
void MobileControlsEditorView::ChangeScale(float aStep) {
    MovableButtonView* movable = _currentMovable.Get();
    if (movable == nullptr)
        return;
    const float next = movable->Scale() + aStep;
    movable->SetScale(aStep > 0.0f ? std::min(next, kMaxScale) : std::max(next, kMinScale));
    UpdateScaleButtons(*movable);
}

void MobileControlsEditorView::PlusButtonHandler() { ChangeScale(kScaleStep); }
void MobileControlsEditorView::MinusButtonHandler() { ChangeScale(-kScaleStep); }

// Each subscription leaves a matching remover in _removers. Call this once per
// UnsubscribeHandlers: a second set of handlers would make one click step the scale twice, from
// 1.0 to 1.5.
void MobileControlsEditorView::SubscribeHandlers() {
    auto add = [this](auto* aSource, auto aEvent, auto aHandler) {
        if (aSource == nullptr)
            return;
        const auto id = (aSource->*aEvent).Add(aHandler);
        // The remover may run after its source is gone, so it keeps a reference and checks it
        // before removing the handler.
        Platform::Ref<std::remove_pointer_t<decltype(aSource)>> source(aSource);
        _removers.emplace_back([source, aEvent, id] {
            if (auto* alive = source.Get())
                (alive->*aEvent).Remove(id);
        });
    };
    add(btnPlus.Get(), &UIButtonTrigger::EventClick, [this](UIButtonTrigger*) { PlusButtonHandler(); });
    add(btnMinus.Get(), &UIButtonTrigger::EventClick, [this](UIButtonTrigger*) { MinusButtonHandler(); });
    for (const auto& ref : movableButtons) {
        add(ref.Get(), &MovableButtonView::EventOver, [this](MovableButtonView* aMovable) { OverButtonHandler(aMovable); });
        add(ref.Get(), &MovableButtonView::EventOut, [this](MovableButtonView* aMovable) { OutButtonHandler(aMovable); });
    }
}

// Clearing the list makes a repeated call harmless. The handlers capture this view by raw pointer,
// so they must be removed before it is destroyed.
void MobileControlsEditorView::UnsubscribeHandlers() {
    for (auto& remove : _removers)
        remove();
    _removers.clear();
}

// Uses the touch controls' own placement routine, so that a position stored relative to a corner
// group is measured from the same kind of corner in both views.
void MobileControlsEditorView::PlaceCorners() {
    if (Platform::Widget* widget = GetWidget())
        TouchInputView::PlaceInCorners(*widget, leftCorner.Get(), rightCorner.Get(), cornerMargin);
}

// The base class handles the new size first; the corners are then placed from the view's widget.
void MobileControlsEditorView::UpdateVisual(const Platform::Vec2& aScreenSize, float aScale) {
    FullScreenView::UpdateVisual(aScreenSize, aScale);
    PlaceCorners();
}

void MobileControlsEditorView::OnAfterFrame() { PlaceCorners(); }

// The quoted names are given separately from the member pointers, so renaming a member does not
// change its registered name.
void EditorButtonItem::Describe(Platform::TypeBuilder<EditorButtonItem>& aType) {
    aType.Field("name", &EditorButtonItem::name).Serialized();
    aType.Field("kind", &EditorButtonItem::kind).Serialized();
    aType.Field("button", &EditorButtonItem::button).Serialized();
    aType.Field("defaultPosition", &EditorButtonItem::defaultPosition).Serialized();
    aType.Field("isActive", &EditorButtonItem::isActive).Serialized();
}

void EditorStickItem::Describe(Platform::TypeBuilder<EditorStickItem>& aType) {
    aType.Field("name", &EditorStickItem::name).Serialized();
    aType.Field("kind", &EditorStickItem::kind).Serialized();
    aType.Field("stick", &EditorStickItem::stick).Serialized();
    aType.Field("defaultPosition", &EditorStickItem::defaultPosition).Serialized();
    aType.Field("isActive", &EditorStickItem::isActive).Serialized();
}

void EditorSchemeItem::Describe(Platform::TypeBuilder<EditorSchemeItem>& aType) {
    aType.Field("name", &EditorSchemeItem::name).Serialized();
    aType.Field("kind", &EditorSchemeItem::kind).Serialized();
    aType.Field("buttons", &EditorSchemeItem::buttons).Serialized();
    aType.Field("sticks", &EditorSchemeItem::sticks).Serialized();
}

// The current scheme, the current control, the tweens and the removers are run-time state and are
// not registered.
void MobileControlsEditorView::Describe(Platform::TypeBuilder<MobileControlsEditorView>& aType) {
    aType.Base<FullScreenView>();
    aType.Field("minTransparent", &MobileControlsEditorView::minTransparent).Serialized();
    aType.Field("movableButtons", &MobileControlsEditorView::movableButtons).Serialized();
    aType.Field("lists", &MobileControlsEditorView::lists).Serialized();
    aType.Field("sliders", &MobileControlsEditorView::sliders).Serialized();
    aType.Field("toggles", &MobileControlsEditorView::toggles).Serialized();
    aType.Field("labels", &MobileControlsEditorView::labels).Serialized();
    aType.Field("buttons", &MobileControlsEditorView::buttons).Serialized();
    aType.Field("transparentWidgets", &MobileControlsEditorView::transparentWidgets).Serialized();
    aType.Field("schemesList", &MobileControlsEditorView::schemesList).Serialized();
    aType.Field("lblSchemeListCaption", &MobileControlsEditorView::lblSchemeListCaption).Serialized();
    aType.Field("lblSchemeDescription", &MobileControlsEditorView::lblSchemeDescription).Serialized();
    aType.Field("schemes", &MobileControlsEditorView::schemes).Serialized();
    aType.Field("btnPlus", &MobileControlsEditorView::btnPlus).Serialized();
    aType.Field("btnMinus", &MobileControlsEditorView::btnMinus).Serialized();
    aType.Field("leftCorner", &MobileControlsEditorView::leftCorner).Serialized();
    aType.Field("rightCorner", &MobileControlsEditorView::rightCorner).Serialized();
    aType.Field("cornerMargin", &MobileControlsEditorView::cornerMargin).Serialized();
}

PLATFORM_REGISTER_TYPE(MobileControlsEditorView)

} // namespace Vexmire
