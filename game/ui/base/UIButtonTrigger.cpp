/*
 * Turns pointer notifications into button events, press tweens and a timed hold. OnPress is the
 * hub: drag notifications and linked buttons go through it too. A normal button raises its events
 * there and then, while a hold button only sets the hold flags, which OnFrame then advances until
 * the click fires or the fill has drained. Press and release share five tween handles, and a
 * handle is killed before it is refilled, so two tweens never compete for one property. The
 * collider is looked up on waking, the other cached components in Initialize.
 */
#include "game/ui/base/UIButtonTrigger.h"

#include "framework/log/K.h"
#include "framework/tweening/KelTween.h"
#include "game/core/sound/SoundPreset.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;
using Platform::Vec3;

namespace {
// Bounds the parent walk in GetPosition.
constexpr int kMaxPositionTransforms = 10;
// Where a press ends; a release goes back from whatever scale the press had reached.
const Vec3 kPressedScale(0.9f, 0.9f, 0.9f);
const Vec3 kWaveScale(1.5f, 1.5f, 1.5f);
} // namespace

// Dropping the shared pointers alone need not stop the tweens, so each is killed explicitly.
UIButtonTrigger::~UIButtonTrigger() {
    for (TweenPtr* tween : {&_tweenScale, &_tweenScale2, &_tweenWaveScale, &_tweenWaveAlpha, &_tweenAlpha})
        Kill(*tween);
}

// Accepts an empty handle, so callers can kill before every replacement without a check. Passing
// false ends the tween without its completion callback.
void UIButtonTrigger::Kill(TweenPtr& aTween) {
    if (aTween)
        aTween->Kill(false);
    aTween = nullptr;
}

// Switches the whole scene object, not the alpha. Null is ignored, which lets callers pass sprites
// that were never assigned.
void UIButtonTrigger::SetShown(Platform::Widget* aWidget, bool aShown) {
    if (aWidget != nullptr)
        aWidget->GetSceneObject().SetActive(aShown);
}

std::string UIButtonTrigger::Caption() const {
    const Platform::Label* label = caption.Get();
    return label != nullptr ? label->GetText() : std::string();
}

UIButtonTrigger& UIButtonTrigger::SetCaption(const std::string& aText) {
    if (Platform::Label* label = caption.Get())
        label->SetText(aText);
    return *this;
}

float UIButtonTrigger::Alpha() {
    Initialize();
    return _widget != nullptr ? _widget->Alpha() : 1.0f;
}

UIButtonTrigger& UIButtonTrigger::SetAlpha(float aAlpha) {
    Initialize();
    if (_widget != nullptr)
        _widget->SetAlpha(aAlpha);
    return *this;
}

// The first use runs Initialize, whose Reset puts the scale at 1, so a button saved at scale 2
// reads 1 here.
float UIButtonTrigger::Scale() {
    Initialize();
    return _t->LocalScale().x;
}

UIButtonTrigger& UIButtonTrigger::SetScale(float aScale) {
    // Must come before the write: a first Initialize running later would reset the scale just set
    // to 1.
    Initialize();
    _t->SetLocalScale(Vec3(aScale, aScale, aScale));
    return *this;
}

// Active() reports this flag, not the scene state, so deactivating the scene object directly
// leaves it unchanged.
UIButtonTrigger& UIButtonTrigger::SetActive(bool aActive) {
    _isActive = aActive;
    GetSceneObject().SetActive(aActive);
    return *this;
}

Platform::Widget* UIButtonTrigger::Widget() {
    Initialize();
    return _widget;
}

void UIButtonTrigger::Initialize() {
    if (_isInitialized)
        return;
    // Set before the work, so a call that comes back in during Reset returns at once. The lookups
    // are not repeated, so a component added later is not picked up.
    _isInitialized = true;
    _t = &GetTransform();
    _widget = GetComponent<Platform::Widget>();
    _soundPreset = GetComponent<SoundPreset>();
    Reset();
}

void UIButtonTrigger::Reset() {
    _isHold = false;
    _isReleased = false;
    _holdTime = 0.0f;
    IsPressed = false;
    // Uses GetTransform rather than _t, because Reset is public and may run before Initialize has
    // filled the cache.
    GetTransform().SetLocalScale(Vec3(1.0f, 1.0f, 1.0f));
    if (holdIndicator) {
        if (Platform::SpriteWidget* hold = sprHold.Get())
            hold->SetFillAmount(0.0f);
    }
    SetShown(sprBasic.Get(), true);
    SetShown(sprFlash.Get(), false);
    SetShown(sprWave.Get(), false);
}

// A null transform, or one without a widget, leaves the previous container in place.
void UIButtonTrigger::SetRootContainer(Platform::Transform* aTransform) {
    if (aTransform == nullptr)
        return;
    if (auto* widget = aTransform->GetSceneObject().GetComponent<Platform::Widget>())
        rootContainer = widget;
}

// Does nothing until OnWake has found the collider. Call it again after the sprite's size changes,
// since the size is copied once.
void UIButtonTrigger::AjustCollider() {
    Platform::SpriteWidget* source = sourceSprite.Get();
    if (_collider == nullptr || source == nullptr)
        return;
    _collider->autoSize = false; // the size set here is the one hit-tested
    _collider->size = Platform::Vec2(static_cast<float>(source->width), static_cast<float>(source->height));
}

Vec3 UIButtonTrigger::GetPosition() const {
    // The container is only checked for presence; the walk below does not stop at it.
    if (!rootContainer) {
        Kelmont::K::Warning("GetPosition() for `" + GetSceneObject().GetName() + "` requires root container reference!", "UIButtonTrigger");
        return Vec3();
    }
    Vec3 sum;
    int added = 0;
    // Plain addition, with no parent scale or rotation: (10, 0, 0) under a parent at (100, 50, 0)
    // gives (110, 50, 0).
    for (const Platform::Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        sum = sum + t->LocalPosition();
        // Counted after adding, so the tenth transform still contributes before the walk stops.
        if (++added >= kMaxPositionTransforms) {
            Kelmont::K::Warning("GetSpriteScreenPosition error break!");
            break;
        }
    }
    return sum;
}

float UIButtonTrigger::HoldProgress() const {
    // Without a fill time the hold has no length: full while filling, empty while draining.
    if (fillTime <= 0.0f)
        return _isReleased ? 0.0f : 1.0f;
    // Not clamped: 0.5 s of a 2 s fill gives 0.25, but the last frame of a fill can pass 1 and the
    // last of a drain can fall below 0.
    return _holdTime / fillTime;
}

void UIButtonTrigger::PressAnimation() {
    switch (animationKind) {
    case ButtonAnimationKind::None: break;
    case ButtonAnimationKind::Scale:
        Kill(_tweenScale);
        _tweenScale = UIButtonTriggerExtension::ToScale(*this, kPressedScale, 0.1f);
        _tweenScale->SetEase(KelEase::OutCubic).SetUpdate(true);
        break;
    case ButtonAnimationKind::FlashAndWave:
        if (Platform::SpriteWidget* wave = sprWave.Get()) {
            SetShown(wave, true);
            Kill(_tweenWaveScale);
            _tweenWaveScale = UISpriteExtension::ToScale(*wave, Vec3(1.0f, 1.0f, 1.0f), kWaveScale, 0.25f);
            _tweenWaveScale->SetEase(KelEase::InCubic).SetUpdate(true);
            Kill(_tweenWaveAlpha);
            // The callback holds a Ref instead of the raw pointer and asks it again on completion;
            // SetShown ignores null.
            Platform::Ref<Platform::SpriteWidget> waveRef(wave);
            _tweenWaveAlpha = UISpriteExtension::ToAlpha(*wave, 1.0f, 0.0f, 0.25f);
            _tweenWaveAlpha->SetEase(KelEase::OutCubic).SetUpdate(true).OnComplete([waveRef] { SetShown(waveRef.Get(), false); });
        }
        // The faces are swapped only when both exist; the wave above plays independently of them.
        if (Platform::SpriteWidget* flash = sprFlash.Get(); flash != nullptr && sprBasic) {
            Platform::SpriteWidget* basic = sprBasic.Get();
            SetShown(basic, false);
            basic->SetAlpha(1.0f);
            SetShown(flash, true);
            // An earlier release may have left the flash partly faded.
            flash->SetAlpha(1.0f);
            Kill(_tweenScale);
            _tweenScale = UISpriteExtension::ToScale(*flash, Vec3(1.0f, 1.0f, 1.0f), kPressedScale, 0.25f);
            _tweenScale->SetEase(KelEase::OutCubic).SetUpdate(true);
            // Both handles may still hold the last release's tweens on the flash. Left running,
            // one would pull its scale back to 1, and the other would fade it and then hide it
            // while the button is down.
            Kill(_tweenScale2);
            Kill(_tweenAlpha);
        }
        break;
    }
}

void UIButtonTrigger::ReleaseAnimation() {
    switch (animationKind) {
    case ButtonAnimationKind::None: break;
    case ButtonAnimationKind::Scale:
        Kill(_tweenScale);
        _tweenScale = UIButtonTriggerExtension::ToScale(*this, Vec3(1.0f, 1.0f, 1.0f), 0.25f);
        _tweenScale->SetEase(KelEase::OutCubic).SetUpdate(true);
        break;
    case ButtonAnimationKind::FlashAndWave:
        if (Platform::SpriteWidget* flash = sprFlash.Get(); flash != nullptr && sprBasic) {
            Platform::SpriteWidget* basic = sprBasic.Get();
            // The basic face takes over at the flash's present scale, 0.9 after a full press, so
            // the swap shows no jump. Both then grow to 1 together while the flash fades out.
            basic->GetTransform().SetLocalScale(flash->GetTransform().LocalScale());
            SetShown(basic, true);
            Kill(_tweenScale);
            _tweenScale = UISpriteExtension::ToScale(*basic, Vec3(1.0f, 1.0f, 1.0f), 0.25f);
            _tweenScale->SetEase(KelEase::OutCubic).SetUpdate(true);
            Kill(_tweenScale2);
            _tweenScale2 = UISpriteExtension::ToScale(*flash, Vec3(1.0f, 1.0f, 1.0f), 0.25f);
            _tweenScale2->SetEase(KelEase::OutCubic).SetUpdate(true);
            Kill(_tweenAlpha);
            Platform::Ref<Platform::SpriteWidget> flashRef(flash);
            _tweenAlpha = UISpriteExtension::ToAlpha(*flash, 1.0f, 0.0f, 0.25f);
            _tweenAlpha->SetEase(KelEase::InCubic).SetUpdate(true).OnComplete([flashRef] { SetShown(flashRef.Get(), false); });
        }
        break;
    }
}

void UIButtonTrigger::OnPress(bool aIsDown) {
    if (animationKind != ButtonAnimationKind::None) {
        // Has to precede the animation and the hold flags below: its Reset hides flash and wave,
        // restores the scale and clears the hold.
        Initialize();
        aIsDown ? PressAnimation() : ReleaseAnimation();
    }
    if (aIsDown) {
        if (!holdIndicator) {
            // Set before the event, so handlers already see the button as pressed.
            IsPressed = true;
            EventDown.Invoke(this);
            if (_soundPreset != nullptr)
                _soundPreset->MakeSound(SoundId::ActionPrimary);
        } else {
            // A new press starts from zero even during a drain; what was left of the fill is not
            // carried over.
            _holdTime = 0.0f;
            _isHold = true;
            _isReleased = false;
        }
        return;
    }
    IsPressed = false;
    if (!holdIndicator) {
        EventUp.Invoke(this);
    } else {
        // Also follows a completed hold. The time is then already 0, so a single drain frame takes
        // the fill down from full and ends the hold.
        _isHold = true;
        _isReleased = true;
    }
}

// A hold button ignores the pointer's click, because UpdateHoldFill raises its own.
void UIButtonTrigger::OnClick() {
    if (!holdIndicator)
        EventClick.Invoke(this);
}

void UIButtonTrigger::OnHover(bool aIsOver) { aIsOver ? EventOver.Invoke(this) : EventOut.Invoke(this); }

void UIButtonTrigger::OnDragOver(Platform::Widget* aDragged) {
    (void)aDragged;
    IsOver = true;
    if (!enableDragOverOutLogic)
        return;
    // This button goes down before the linked ones go up, so its down event precedes their up
    // events.
    OnPress(true);
    for (const Platform::Ref<UIButtonTrigger>& linked : linkedButtons) {
        if (UIButtonTrigger* button = linked.Get(); button != nullptr && button->IsPressed)
            button->OnPress(false);
    }
}

void UIButtonTrigger::OnDragOut(Platform::Widget* aDragged) {
    (void)aDragged;
    IsOver = false;
    // A button already released through another's linkedButtons is no longer pressed, so it raises
    // no second up event.
    if (IsPressed && enableDragOverOutLogic)
        OnPress(false);
}

void UIButtonTrigger::SetHoldFill() {
    if (Platform::SpriteWidget* hold = sprHold.Get())
        hold->SetFillAmount(fillCurve.Evaluate(HoldProgress()));
}

// With a fill time of 1 s and frames of 0.25 s, the fourth frame clicks. Released at 0.5 s, the
// hold drains through 0.25 to 0 and ends on the second frame.
void UIButtonTrigger::UpdateHoldFill(float aDeltaTime) {
    if (_isReleased) {
        _holdTime -= aDeltaTime;
        SetHoldFill();
        if (_holdTime <= 0.0f) {
            _holdTime = 0.0f;
            _isHold = false;
            _isReleased = false;
        }
        return;
    }
    _holdTime += aDeltaTime;
    SetHoldFill();
    if (_holdTime >= fillTime) {
        // Raised before the state changes, so handlers still see IsHolding true and IsPressed
        // false. The fill sprite keeps its last amount until the release.
        EventClick.Invoke(this);
        _isHold = false;
        _isReleased = false;
        IsPressed = true;
        _holdTime = 0.0f;
    }
}

void UIButtonTrigger::OnWake() { _collider = GetComponent<Platform::UIBoxCollider>(); }

// While game time stands still a hold neither fills nor drains, although the press tweens go on.
void UIButtonTrigger::OnFrame() {
    if (holdIndicator && _isHold)
        UpdateHoldFill(Platform::Time::DeltaTime());
}

// Covers the designer's references and settings. Events, Tag, the pressed and over flags and the
// caches are left out and start from their initialisers.
void UIButtonTrigger::Describe(Platform::TypeBuilder<UIButtonTrigger>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("caption", &UIButtonTrigger::caption).Serialized();
    aType.Field("rootContainer", &UIButtonTrigger::rootContainer).Serialized();
    aType.Field("animationKind", &UIButtonTrigger::animationKind).Serialized();
    aType.Field("sprBasic", &UIButtonTrigger::sprBasic).Serialized();
    aType.Field("sprFlash", &UIButtonTrigger::sprFlash).Serialized();
    aType.Field("sprWave", &UIButtonTrigger::sprWave).Serialized();
    aType.Field("holdIndicator", &UIButtonTrigger::holdIndicator).Serialized();
    aType.Field("sprHold", &UIButtonTrigger::sprHold).Serialized();
    aType.Field("fillCurve", &UIButtonTrigger::fillCurve).Serialized();
    aType.Field("fillTime", &UIButtonTrigger::fillTime).Serialized();
    aType.Field("sourceSprite", &UIButtonTrigger::sourceSprite).Serialized();
    aType.Field("enableDragOverOutLogic", &UIButtonTrigger::enableDragOverOutLogic).Serialized();
    aType.Field("linkedButtons", &UIButtonTrigger::linkedButtons).Serialized();
}

PLATFORM_REGISTER_TYPE(UIButtonTrigger)

} // namespace Vexmire
