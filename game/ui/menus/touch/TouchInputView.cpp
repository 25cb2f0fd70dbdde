/*
 * Drives the touch overlay from three directions: callers show it, pick a layout and place its
 * items, the device's pause signal releases it, and a per-frame hook pins its corner groups. A
 * layout is looked up with GetScheme, and its items are then switched by SetInputScheme or placed
 * by SetButtons and SetSticks, which match settings arrays to items by index. Each fade lives in
 * its own tween member, which is killed before a new one is stored, so a quick reversal never
 * leaves two fades of one kind running. The visibility flags of the reload and action buttons
 * record the last request, not whether the fade has finished.
 */
#include "game/ui/menus/touch/TouchInputView.h"

#include <string>

#include "framework/log/K.h"
#include "framework/tweening/KelTweening.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "game/ui/menus/touch/TouchStickView.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::Tweening::KelEase;
using Platform::Vec3;

namespace {

constexpr const char* kSender = "[TouchInputView]";

// A fade's end that switches the button off and lets go of any press it still had.
void SwitchOffWhenDone(Kelmont::Tweening::KelTween& aFade, UIButtonTrigger& aButton) {
    // The callback runs later, when the button may be gone, so it holds a Ref and tests it instead
    // of keeping the reference.
    Platform::Ref<UIButtonTrigger> button(&aButton);
    aFade.OnComplete([button] {
        if (UIButtonTrigger* b = button.Get()) {
            b->GetSceneObject().SetActive(false);
            b->Reset();
        }
    });
}

// The designer's curve as a tween ease, or the linear ease when it has no keys.
std::shared_ptr<const Platform::Curve> EaseOf(const Platform::Curve& aCurve) {
    // A curve without keys has no shape to follow, so a button whose curve was left unset still
    // moves, at an even pace.
    if (aCurve.Keys().empty())
        return Kelmont::Tweening::KelTweening::GetCurve(KelEase::Linear);
    // The tween gets a shared copy of its own, so it does not depend on the view's curve member
    // staying alive or unchanged while it runs.
    return std::make_shared<const Platform::Curve>(aCurve);
}

// SetButtons and SetSticks check each settings array on its own with this, because nothing
// guarantees that the three have equal lengths.
bool Inside(size_t aIndex, size_t aSize) { return aIndex < aSize; }

} // namespace

TouchInputView::~TouchInputView() = default;

// --- showing ---

void TouchInputView::Show() {
    // The view goes active first, and the fade then starts from a fixed alpha of 0, whatever alpha
    // an interrupted Hide left behind.
    SetActive(true);
    if (UIButtonTrigger* action = btnActivate.Get())
        action->GetSceneObject().SetActive(false);
    // The flag must change together with the object's active state: if it stayed true, the next
    // ShowActionButton(true) would return early and the button would remain off.
    _isVisibleActionButton = false;
    KillTween(_alphaTween);
    _alphaTween = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, 0.5f);
    _alphaTween->SetEase(KelEase::OutSine).SetUpdate(true);
}

// Only a target alpha and a time are passed, without a start value as in Show. The view is
// switched off in the completion callback, since doing it here would cut the fade short. Show and
// Hide share _alphaTween, so calling one stops the fade of the other.
void TouchInputView::Hide() {
    KillTween(_alphaTween);
    Platform::Ref<TouchInputView> self(this);
    _alphaTween = UIElementExtension::ToAlpha(*this, 0.0f, 0.5f);
    _alphaTween->SetEase(KelEase::OutCubic).SetUpdate(true).OnComplete([self] {
        if (TouchInputView* view = self.Get())
            view->SetActive(false);
    });
}

void TouchInputView::SetControlsAlpha(float aValue) { ApplyControlsAlpha(transparentWidgets, aValue, minTransparent); }

void TouchInputView::ApplyControlsAlpha(const std::vector<Platform::Ref<Platform::Widget>>& aWidgets, float aValue, float aMinimum) {
    // The comparison is strict: with a minimum of 0.2, a value of 0.1 gives alpha 1, while 0.2
    // itself is kept as 0.2. A very low setting therefore brings the controls back to full
    // strength instead of making them impossible to find.
    const float alpha = aValue < aMinimum ? 1.0f : aValue;
    for (const auto& ref : aWidgets) {
        Platform::Widget* widget = ref.Get();
        if (widget == nullptr)
            continue;
        // A panel on the same object takes the alpha in place of the widget. TransparentAlpha
        // reads in the same order, so the two must change together or it would report a value that
        // was never set.
        if (auto* panel = widget->GetSceneObject().GetComponent<Platform::Panel>())
            panel->SetAlpha(alpha);
        else
            widget->SetAlpha(alpha);
    }
}

float TouchInputView::TransparentAlpha(const Platform::Widget& aWidget) {
    if (const auto* panel = aWidget.GetSceneObject().GetComponent<Platform::Panel>())
        return panel->alpha;
    return aWidget.Alpha();
}

// --- releasing ---

void TouchInputView::ResetControls() {
    ResetButtons();
    ResetJoysticks();
}

// Empty references in the list are skipped, so a layout may leave a slot unfilled without stopping
// the release of the rest.
void TouchInputView::ResetButtons() {
    for (const auto& ref : buttons) {
        if (UIButtonTrigger* button = ref.Get())
            button->Reset();
    }
}

void TouchInputView::ResetJoysticks() {
    for (const auto& ref : joysticks) {
        if (TouchStickView* stick = ref.Get())
            stick->Reset();
    }
}

// --- the reload and action buttons (game time) ---

void TouchInputView::ShowReloadButton(bool aVisible) {
    UIButtonTrigger* reload = btnReload.Get();
    // A request that matches the flag does nothing, so a caller may repeat the same state every
    // frame without restarting the fade.
    if (reload == nullptr || aVisible == _isVisibleReloadButton)
        return;
    KillTween(_reloadAlphaTween);
    // The flag turns at the start of the fade, so a request for the opposite state is accepted
    // while the fade still runs and replaces it.
    _isVisibleReloadButton = aVisible;
    if (aVisible) {
        // The object has to be active before its fade in. On the way out it stays active until
        // SwitchOffWhenDone ends the fade.
        reload->GetSceneObject().SetActive(true);
        _reloadAlphaTween = UIButtonTriggerExtension::ToAlpha(*reload, 0.0f, 1.0f, 0.15f);
        _reloadAlphaTween->SetEase(KelEase::OutSine);
        return;
    }
    _reloadAlphaTween = UIButtonTriggerExtension::ToAlpha(*reload, 0.0f, 0.15f);
    _reloadAlphaTween->SetEase(KelEase::InSine);
    SwitchOffWhenDone(*_reloadAlphaTween, *reload);
}

// Works like ShowReloadButton, with a slide added to the fade. Both tweens are killed together, so
// a reversal halfway does not leave the old slide pulling against the new one.
void TouchInputView::ShowActionButton(bool aVisible) {
    UIButtonTrigger* action = btnActivate.Get();
    if (action == nullptr || aVisible == _isVisibleActionButton)
        return;
    KillTween(_activateAlphaTween);
    KillTween(_activatePositionTween);
    _isVisibleActionButton = aVisible;
    if (aVisible) {
        action->GetSceneObject().SetActive(true);
        // Any press left from the button's last appearance is dropped before it can be used again.
        action->Reset();
        const auto ease = EaseOf(activateShowCurve);
        _activateAlphaTween = UIButtonTriggerExtension::ToAlpha(*action, 0.0f, 1.0f, 0.25f);
        _activateAlphaTween->SetEase(ease);
        // The button rises into place from 30 units below its rest position at 0, in the same 0.25
        // s and with the same ease as the fade.
        _activatePositionTween = UIButtonTriggerExtension::ToPosition(*action, Vec3(0, -30, 0), Vec3(0, 0, 0), 0.25f);
        _activatePositionTween->SetEase(ease);
        return;
    }
    const auto ease = EaseOf(activateHideCurve);
    _activateAlphaTween = UIButtonTriggerExtension::ToAlpha(*action, 0.0f, 0.15f);
    _activateAlphaTween->SetEase(ease);
    // Only the fade carries the switch-off. The slide lasts the same 0.15 s, so both movements end
    // together, with the button 10 units below rest.
    SwitchOffWhenDone(*_activateAlphaTween, *action);
    _activatePositionTween = UIButtonTriggerExtension::ToPosition(*action, Vec3(0, -10, 0), 0.15f);
    _activatePositionTween->SetEase(ease);
}

// --- layouts ---

bool TouchInputView::HasTwoSticks() {
    // Callers that index joysticks[1] rely on this test. It counts list entries only, so an entry
    // may still be empty and its Ref needs its own check.
    if (joysticks.size() >= 2)
        return true;
    if (!_warnedFewSticks)
        K::Warning("The touch controls have " + std::to_string(joysticks.size()) +
                       " sticks, two are expected: jump from stick 0 and fire from stick 1 are left out where their stick is missing.",
                   kSender);
    // Set after the first failure, so callers may ask every frame without filling the log.
    _warnedFewSticks = true;
    return false;
}

const TouchInputView::SchemeItem& TouchInputView::GetScheme(InputScheme aScheme) const {
    // Being static, the empty record outlives the call, so a reference to it is as valid as one
    // into schemes. Its lists have no items, and the loops in SetButtons and SetSticks then simply
    // do not run.
    static const SchemeItem kNone{};
    for (const SchemeItem& item : schemes) {
        if (item.kind == aScheme)
            return item;
    }
    return kNone;
}

void TouchInputView::SetInputScheme(InputScheme aScheme) {
    const SchemeItem& scheme = GetScheme(aScheme);
    // An unknown or empty layout changes nothing: the previous buttons, sticks and fire setting
    // stay as they were.
    if (scheme.button.empty() && scheme.touchStick.empty())
        return;
    for (const ButtonItem& item : scheme.button) {
        // The active state of these buttons belongs to the game's own calls. Setting it here could
        // show a reload button that the game has just hidden.
        if (item.isDynamicActivity)
            continue;
        if (UIButtonTrigger* button = item.button.Get())
            button->GetSceneObject().SetActive(item.isActive);
    }
    for (const TouchStickItem& item : scheme.touchStick) {
        if (TouchStickView* stick = item.stick.Get())
            stick->GetSceneObject().SetActive(item.isActive);
    }
    // Fire comes from the second stick; a view with fewer has no such stick to set.
    if (!HasTwoSticks())
        return;
    // The flag is written on every layout change, so leaving SimplifiedGamepad also turns fire
    // from this stick off again.
    if (TouchStickView* aiming = joysticks[1].Get())
        aiming->enableFireSupport = aScheme == InputScheme::SimplifiedGamepad;
}

void TouchInputView::SetButtons(InputScheme aScheme, const std::vector<int32_t>& aPositionsX, const std::vector<int32_t>& aPositionsY,
                                const std::vector<float>& aScales) {
    const SchemeItem& scheme = GetScheme(aScheme);
    for (size_t i = 0; i < scheme.button.size(); ++i) {
        const ButtonItem& item = scheme.button[i];
        Platform::Transform* pivot = item.pivot.Get();
        // An incomplete item is reported and skipped, but its index is still used up. Later items
        // keep their own array entries: if item 1 is broken, item 2 still reads position 2.
        if (!item.button || pivot == nullptr) {
            K::Warning("Item " + TouchEnumName(item.kind) + " has missed button or pivot (Scheme " + TouchEnumName(aScheme) + ":" +
                           std::to_string(i) + ").",
                       kSender);
            continue;
        }
        // All three arrays must reach the item. With positions for five buttons but only four
        // scales, item 4 keeps both its old place and its old scale rather than being half
        // updated.
        if (!Inside(i, aPositionsX.size()) || !Inside(i, aPositionsY.size()) || !Inside(i, aScales.size()))
            continue;
        pivot->SetLocalPosition(Vec3(static_cast<float>(aPositionsX[i]), static_cast<float>(aPositionsY[i]), 0.0f));
        pivot->SetLocalScale(Vec3(aScales[i], aScales[i], aScales[i]));
    }
}

void TouchInputView::SetSticks(InputScheme aScheme, const std::vector<int32_t>& aPositionsX, const std::vector<int32_t>& aPositionsY,
                               const std::vector<float>& aScales) {
    const SchemeItem& scheme = GetScheme(aScheme);
    for (size_t i = 0; i < scheme.touchStick.size(); ++i) {
        const TouchStickItem& item = scheme.touchStick[i];
        TouchStickView* stick = item.stick.Get();
        if (stick == nullptr) {
            K::Warning("Item " + TouchEnumName(item.kind) + " has missed stick (Scheme " + TouchEnumName(aScheme) + ":" +
                           std::to_string(i) + ").",
                       kSender);
            continue;
        }
        if (!Inside(i, aPositionsX.size()) || !Inside(i, aPositionsY.size()) || !Inside(i, aScales.size()))
            continue;
        // Unlike a button, a stick is not moved through a pivot. It receives the offset and scale
        // itself, because it returns to that offset on release and derives its drag radius from
        // the scale.
        stick->SetStickOffset(Vec3(static_cast<float>(aPositionsX[i]), static_cast<float>(aPositionsY[i]), 0.0f));
        stick->SetScale(aScales[i]);
    }
}

// --- life ---

void TouchInputView::OnWake() {
    UIElement::OnWake();
    Platform::Ref<TouchInputView> self(this);
    // The listener belongs to the device and is not tied to this view, so it holds a Ref and tests
    // it. Only the start of a pause releases the controls; a finger lifted while the application
    // is paused might otherwise leave a button or stick held.
    _pauseListener = Platform::Device::AddPauseListener([self](bool aPaused) {
        TouchInputView* view = self.Get();
        if (view != nullptr && aPaused)
            view->ResetControls();
    });
}

// The corner groups follow the view's rectangle, which its anchors keep on the screen's.
void TouchInputView::PlaceCorners() {
    if (Platform::Widget* widget = GetWidget())
        PlaceInCorners(*widget, leftCorner.Get(), rightCorner.Get(), cornerMargin);
}

// Offsets run inward from the rectangle's lower edge. For a rectangle from (-640, -360) to (640,
// 360) and a margin of (240, 220), the left group lands at (-400, -140) and the right at (400,
// -140). A null group is skipped, and the other is still placed.
void TouchInputView::PlaceInCorners(Platform::Widget& aView, Platform::Transform* aLeft, Platform::Transform* aRight,
                                    const Platform::Vec2& aMargin) {
    const Platform::Rect rect = aView.LocalRect();
    if (aLeft != nullptr)
        aLeft->SetLocalPosition(Vec3(rect.XMin() + aMargin.x, rect.YMin() + aMargin.y, 0.0f));
    if (aRight != nullptr)
        aRight->SetLocalPosition(Vec3(rect.XMax() - aMargin.x, rect.YMin() + aMargin.y, 0.0f));
}

// Placing the groups again after each frame picks up a changed rectangle or margin with no resize
// event needed. It also means that a position set on a corner group elsewhere does not last.
void TouchInputView::OnAfterFrame() { PlaceCorners(); }

void TouchInputView::OnDestroyed() {
    // Zero stands for no listener, so a view that never woke, or one already cleaned up, removes
    // nothing.
    if (_pauseListener != 0)
        Platform::Device::RemovePauseListener(_pauseListener);
    _pauseListener = 0;
    KillTween(_alphaTween);
    KillTween(_activateAlphaTween);
    KillTween(_activatePositionTween);
    KillTween(_reloadAlphaTween);
}

// The field names are strings separate from the members, so renaming a member does not rename its
// field, and changing a string changes the serialized name.
void TouchInputView::ButtonItem::Describe(Platform::TypeBuilder<ButtonItem>& aType) {
    aType.Name("TouchButtonItem");
    aType.Field("name", &ButtonItem::name).Serialized();
    aType.Field("kind", &ButtonItem::kind).Serialized();
    aType.Field("button", &ButtonItem::button).Serialized();
    aType.Field("pivot", &ButtonItem::pivot).Serialized();
    aType.Field("isActive", &ButtonItem::isActive).Serialized();
    aType.Field("isDynamicActivity", &ButtonItem::isDynamicActivity).Serialized();
}

void TouchInputView::TouchStickItem::Describe(Platform::TypeBuilder<TouchStickItem>& aType) {
    aType.Field("name", &TouchStickItem::name).Serialized();
    aType.Field("kind", &TouchStickItem::kind).Serialized();
    aType.Field("stick", &TouchStickItem::stick).Serialized();
    aType.Field("joystickIndex", &TouchStickItem::joystickIndex).Serialized();
    aType.Field("isActive", &TouchStickItem::isActive).Serialized();
}

void TouchInputView::SchemeItem::Describe(Platform::TypeBuilder<SchemeItem>& aType) {
    aType.Field("name", &SchemeItem::name).Serialized();
    aType.Field("kind", &SchemeItem::kind).Serialized();
    aType.Field("button", &SchemeItem::button).Serialized();
    aType.Field("touchStick", &SchemeItem::touchStick).Serialized();
}

// Only configuration is listed. Tweens, visibility flags and the pause listener are runtime state
// and start from their defaults.
void TouchInputView::Describe(Platform::TypeBuilder<TouchInputView>& aType) {
    aType.Base<UIElement>();
    aType.Field("playerId", &TouchInputView::playerId).Serialized();
    aType.Field("controllerTag", &TouchInputView::controllerTag).Serialized();
    aType.Field("useUpdateCallbacks", &TouchInputView::useUpdateCallbacks).Serialized();
    aType.Field("minTransparent", &TouchInputView::minTransparent).Serialized();
    aType.Field("btnActivate", &TouchInputView::btnActivate).Serialized();
    aType.Field("btnReload", &TouchInputView::btnReload).Serialized();
    aType.Field("activateShowCurve", &TouchInputView::activateShowCurve).Serialized();
    aType.Field("activateHideCurve", &TouchInputView::activateHideCurve).Serialized();
    aType.Field("joysticks", &TouchInputView::joysticks).Serialized();
    aType.Field("buttons", &TouchInputView::buttons).Serialized();
    aType.Field("transparentWidgets", &TouchInputView::transparentWidgets).Serialized();
    aType.Field("schemes", &TouchInputView::schemes).Serialized();
    aType.Field("leftCorner", &TouchInputView::leftCorner).Serialized();
    aType.Field("rightCorner", &TouchInputView::rightCorner).Serialized();
    aType.Field("cornerMargin", &TouchInputView::cornerMargin).Serialized();
}

PLATFORM_REGISTER_TYPE(TouchInputView)

} // namespace Vexmire
