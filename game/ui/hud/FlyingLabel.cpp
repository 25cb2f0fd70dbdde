/*
 * Runs the life of one label through two flags and two tweens. Show makes it busy and visible and
 * starts the pop-in; Hide frees it at once but leaves it visible until the fade completes. The
 * countdown of LifeTime that leads to Hide is left to the layer's controller.
 */
#include "game/ui/hud/FlyingLabel.h"

#include "framework/tweening/KelTween.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

// The fade's completion captures `this`, so that tween must not outlive the label.
FlyingLabel::~FlyingLabel() {
    KillTween(_tweenAlpha);
    KillTween(_tweenScale);
}

void FlyingLabel::OnWake() {
    UIElement::OnWake();
    _label = GetComponent<Platform::Label>();
}

void FlyingLabel::SetValue(int aValue) {
    _value = aValue;
    // With a prefix of `+` and an empty postfix, 25 is shown as `+25`; the bare number is kept for
    // later sums.
    SetCaption(prefix + std::to_string(aValue) + postfix);
}

std::string FlyingLabel::Caption() const { return _label != nullptr ? _label->GetText() : std::string(); }

void FlyingLabel::SetCaption(const std::string& aText) {
    // Looks the widget up if OnWake has not found it yet; without one the text is dropped.
    if (_label == nullptr)
        _label = GetComponent<Platform::Label>();
    if (_label != nullptr)
        _label->SetText(aText);
}

void FlyingLabel::Show() {
    LifeTime = initialLifeTime;
    IsVisible = true;
    IsFree = false;
    // A label taken over in mid-fade still has its fade running, and the end of that fade would
    // switch the label off again.
    KillTween(_tweenAlpha);
    KillTween(_tweenScale);
    if (_label == nullptr)
        _label = GetComponent<Platform::Label>();
    if (_label == nullptr)
        return;
    _tweenAlpha = UILabelExtension::ToAlpha(*_label, 0.0f, 1.0f, kPopAlphaDuration);
    _tweenAlpha->SetEase(KelEase::OutQuint);
    auto scale = UILabelExtension::ToScale(*_label, Platform::Vec3(0.0f, 0.0f, 0.0f), Platform::Vec3(1.0f, 1.0f, 1.0f), kPopScaleDuration);
    scale->SetEase(KelEase::OutBack);
    _tweenScale = scale;
}

void FlyingLabel::Hide() {
    IsFree = true;
    KillTween(_tweenAlpha);
    // With no widget to fade, the label goes straight to the state that the completion below would
    // set.
    if (_label == nullptr) {
        SetActive(false);
        IsVisible = false;
        return;
    }
    _tweenAlpha = UILabelExtension::ToAlpha(*_label, 0.0f, kFadeDuration);
    _tweenAlpha->SetEase(KelEase::InCubic).OnComplete([this] {
        SetActive(false);
        IsVisible = false;
    });
}

void FlyingLabel::Describe(Platform::TypeBuilder<FlyingLabel>& aType) {
    aType.Base<UIElement>();
    aType.Field("kind", &FlyingLabel::kind).Serialized();
    aType.Field("initialLifeTime", &FlyingLabel::initialLifeTime).Serialized();
    aType.Field("flyingSpeed", &FlyingLabel::flyingSpeed).Serialized();
    aType.Field("prefix", &FlyingLabel::prefix).Serialized();
    aType.Field("postfix", &FlyingLabel::postfix).Serialized();
}

PLATFORM_REGISTER_TYPE(FlyingLabel)

} // namespace Vexmire
