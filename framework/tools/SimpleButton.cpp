/*
 * Turns pointer notifications into button events and keeps caption, icon and background in step
 * with the selected state. OnPress and OnDrag first ask the current UI camera which touch is being
 * delivered, then hand over to Press and Drag, which work on the touch stored by the last accepted
 * press. Press also drives the scale: it shrinks the button on the way down, grows it back on
 * release and keeps a single tween in _tweenScale. The setters return the button so calls can be
 * chained, and they skip a widget that is not set.
 */
#include "framework/tools/SimpleButton.h"

#include "framework/tweening/KelEase.h"
#include "framework/tweening/KelTween.h"
#include "framework/tweening/TweenShortcuts.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UICamera.h"

namespace Kelmont::Tools {

using Platform::Vec3;
using Tweening::KelEase;
using Tweening::TweenTransformExtensions;

SimpleButton::~SimpleButton() { KillScale(); }

// Clearing the pointer makes a repeated call do nothing. Press calls this before each new tween;
// otherwise a quick tap would leave the shrink to 0.9 and the return to 1 writing the same scale.
void SimpleButton::KillScale() {
    if (_tweenScale)
        _tweenScale->Kill(false);
    _tweenScale = nullptr;
}

int64_t SimpleButton::DeliveredTouchId() {
    // Without a current camera the touch counts as the mouse, so Press and Drag still get an id.
    const Platform::UICamera* camera = Platform::UICamera::Current();
    return camera != nullptr ? camera->CurrentTouchId() : Platform::UIPointerRouter::kMouseTouchId;
}

SimpleButton& SimpleButton::SetSelected(bool aSelected) {
    _isSelected = aSelected;
    const Platform::Color& color = aSelected ? selectedColor : normalColor;
    // A plain button shows its selection through the background alone; the early return leaves
    // icon and caption untouched. No event is raised in either mode, so Toolbar can mirror a state
    // here without setting off a click handler.
    if (!isSwitch) {
        if (Platform::SpriteWidget* background = sprBackground.Get())
            background->SetColor(color);
        return *this;
    }
    if (Platform::SpriteWidget* icon = sprIcon.Get()) {
        icon->SetSpriteName(aSelected ? selectedSprite : normalSprite);
        icon->SetColor(color);
    }
    if (Platform::Label* label = lblCaption.Get())
        label->SetColor(color);
    return *this;
}

std::string SimpleButton::Caption() const {
    const Platform::Label* label = lblCaption.Get();
    return label != nullptr ? label->GetText() : std::string();
}

SimpleButton& SimpleButton::SetCaption(const std::string& aText) {
    Platform::Label* label = lblCaption.Get();
    if (label == nullptr)
        return *this;
    label->SetText(aText);
    // Raised even when the new text equals the old one.
    EventChangeCaption.Invoke(this);
    return *this;
}

std::string SimpleButton::Sprite() const {
    const Platform::SpriteWidget* icon = sprIcon.Get();
    return icon != nullptr ? icon->spriteName : std::string();
}

SimpleButton& SimpleButton::SetSprite(const std::string& aName) {
    if (Platform::SpriteWidget* icon = sprIcon.Get())
        icon->SetSpriteName(aName);
    return *this;
}

Platform::Color SimpleButton::GetColor() const {
    const Platform::Label* label = lblCaption.Get();
    return label != nullptr ? label->color : Platform::Color::White();
}

SimpleButton& SimpleButton::SetColor(const Platform::Color& aColor) {
    if (Platform::Label* label = lblCaption.Get())
        label->SetColor(aColor);
    if (Platform::SpriteWidget* icon = sprIcon.Get())
        icon->SetColor(aColor);
    return *this;
}

void SimpleButton::Initialize() {
    if (_isInitialized)
        return;
    _isInitialized = true;
    _t = &GetTransform();
}

// Leaves _isTouched alone, so a press in progress still raises EventUp at its release.
void SimpleButton::Reset() {
    IsPressed = false;
    GetTransform().SetLocalScale(Vec3(1.0f, 1.0f, 1.0f));
}

void SimpleButton::OnHover(bool aIsOver) {
    if (aIsOver && !EventOver.Empty()) {
        EventOver.Invoke(this);
        return;
    }
    if (!EventOut.Empty())
        EventOut.Invoke(this);
}

void SimpleButton::Press(bool aIsDown, int64_t aTouchId) {
    if (aIsDown) {
        IsPressed = true;
        if (_isTouched)
            return;
        // The touch is stored before EventDown, so a handler that reads CurrentTouchId already
        // sees it. A press by touch 3 stores 3: drags of touch 3 then reach DragDelegate and drags
        // of touch 4 are dropped.
        _isTouched = true;
        _currentTouchId = aTouchId;
        EventDown.Invoke(this);
        if (isAnimate) {
            // _t is null until Initialize has run, so the animation makes sure of it here.
            Initialize();
            KillScale();
            _tweenScale = TweenTransformExtensions::ToScale(*_t, Vec3(0.9f, 0.9f, 0.9f), 0.1f);
            _tweenScale->SetEase(KelEase::OutCubic).SetUpdate(true);
        }
        return;
    }
    IsPressed = false;
    if (!_isTouched)
        return;
    // Cleared before EventUp, so its handlers see IsTouched false and the id -100.
    _isTouched = false;
    _currentTouchId = kReleasedTouch;
    EventUp.Invoke(this);
    if (isAnimate) {
        Initialize();
        KillScale();
        _tweenScale = TweenTransformExtensions::ToScale(*_t, Vec3(1.0f, 1.0f, 1.0f), 0.25f);
        _tweenScale->SetEase(KelEase::OutCubic).SetUpdate(true);
    }
}

void SimpleButton::OnClick() { EventClick.Invoke(this); }

void SimpleButton::Drag(const Platform::Vec2& aDelta, int64_t aTouchId) {
    if (aTouchId == _currentTouchId && DragDelegate)
        DragDelegate(aDelta);
}

// IsOver follows drags passing over the button; OnHover does not change it.
void SimpleButton::OnDragOver(Platform::Widget* aDragged) {
    (void)aDragged;
    IsOver = true;
}

void SimpleButton::OnDragOut(Platform::Widget* aDragged) {
    (void)aDragged;
    IsOver = false;
}

void SimpleButton::Describe(Platform::TypeBuilder<SimpleButton>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("lblCaption", &SimpleButton::lblCaption).Serialized();
    aType.Field("sprIcon", &SimpleButton::sprIcon).Serialized();
    aType.Field("sprBackground", &SimpleButton::sprBackground).Serialized();
    aType.Field("boxCollider", &SimpleButton::boxCollider).Serialized();
    aType.Field("normalColor", &SimpleButton::normalColor).Serialized();
    aType.Field("selectedColor", &SimpleButton::selectedColor).Serialized();
    aType.Field("isAnimate", &SimpleButton::isAnimate).Serialized();
    aType.Field("isSwitch", &SimpleButton::isSwitch).Serialized();
    aType.Field("normalSprite", &SimpleButton::normalSprite).Serialized();
    aType.Field("selectedSprite", &SimpleButton::selectedSprite).Serialized();
}

PLATFORM_REGISTER_TYPE(SimpleButton)

} // namespace Kelmont::Tools
