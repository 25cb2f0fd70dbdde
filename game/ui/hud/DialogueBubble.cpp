#include "game/ui/hud/DialogueBubble.h"

#include "framework/tweening/KelTween.h"
#include "framework/utils/KelAngle.h"
#include "game/ui/base/UITweenExtensions.h"
#include "game/ui/hud/HudSpace.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

DialogueBubble::~DialogueBubble() {
    KillTween(_tweenAlpha);
    KillTween(_tweenScale);
    if (Platform::Typewriter* typewriter = _boundTypewriter.Get())
        typewriter->EventFinished.Remove(_finishedHandler);
}

void DialogueBubble::OnWake() {
    UIElement::OnWake();
    BindTypewriter();
}

void DialogueBubble::BindTypewriter() {
    Platform::Typewriter* typewriter = typewritter.Get();
    if (typewriter == nullptr || _boundTypewriter.Get() == typewriter)
        return;
    _boundTypewriter = typewriter;
    _finishedHandler = typewriter->EventFinished.Add([this] { TypingFinishedHandler(); });
}

Platform::Transform* DialogueBubble::Target() const { return _targetTransform.Get(); }

DialogueBubble& DialogueBubble::SetTarget(Platform::Transform* aTarget) {
    _targetTransform = aTarget;
    _isHasTarget = aTarget != nullptr;
    if (aTarget != nullptr) {
        const Platform::Vec3 position = aTarget->Position();
        SetWorldPosition(Platform::Vec2(position.x, position.y) + targetOffset);
    }
    return *this;
}

DialogueBubble& DialogueBubble::SetText(const std::string& aText, bool aAnimate) {
    _animateText = aAnimate;
    if (Platform::Label* label = lblText.Get()) {
        label->SetText(aText);
        label->visibleCharacters = aAnimate ? 0 : -1;
    }
    return *this;
}

void DialogueBubble::SetWorldPosition(const Platform::Vec2& aPosition) {
    _worldPosition = aPosition;
    if (Platform::Widget* body = dialogue.Get())
        body->GetTransform().SetLocalPosition(HudSpace::UIPositionRounded({aPosition.x, aPosition.y, 0.0f}));
}

void DialogueBubble::Show() {
    SetActive(true);
    _isWait = false;
    BindTypewriter();
    if (Platform::Typewriter* typewriter = typewritter.Get()) {
        if (_animateText) {
            typewriter->ResetToBeginning();
            typewriter->SetEnabled(true);
        } else {
            // Nothing types a text shown at once, so it never starts a stay.
            typewriter->SetEnabled(false);
        }
    }
    KillTween(_tweenAlpha);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, kPopAlphaDuration);
    _tweenAlpha->SetEase(KelEase::InSine);
    KillTween(_tweenScale);
    if (Platform::Widget* widget = GetWidget()) {
        auto scale =
            UIWidgetExtension::ToScale(*widget, Platform::Vec3(0.0f, 0.0f, 0.0f), Platform::Vec3(1.0f, 1.0f, 1.0f), kPopScaleDuration);
        scale->SetEase(KelEase::OutBack);
        _tweenScale = scale;
    }
}

void DialogueBubble::Hide() {
    KillTween(_tweenAlpha);
    KillTween(_tweenScale);
    _isWait = false;
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, kFadeDuration);
    _tweenAlpha->SetEase(KelEase::InSine).OnComplete([this] {
        SetActive(false);
        SetTarget(nullptr);
        EventComplete.Invoke(this);
    });
}

void DialogueBubble::TypingFinishedHandler() {
    _delayTime = _delay;
    _isWait = _delay >= 0.0f;
}

void DialogueBubble::OnAfterFrame() {
    const float dt = Platform::Time::DeltaTime();
    if (_isHasTarget) {
        // A target destroyed during play reads none: the bubble stays where it is.
        if (const Platform::Transform* target = _targetTransform.Get()) {
            const Platform::Vec3 position = target->Position();
            const Platform::Vec2 goal = Platform::Vec2(position.x, position.y) + targetOffset;
            SetWorldPosition(Platform::Vec2::Lerp(_worldPosition, goal, followingSpeed * dt));
            if (Platform::Widget* point = anchor.Get())
                point->GetTransform().SetLocalPosition(HudSpace::UIPositionRounded(position));
            Platform::Widget* pivot = pointerPivot.Get();
            Platform::Widget* point = anchor.Get();
            if (pivot != nullptr && point != nullptr) {
                const Platform::Vec3 from = pivot->GetTransform().Position();
                const Platform::Vec3 to = point->GetTransform().Position();
                const float angle = Kelmont::KelAngle::BetweenDeg(Platform::Vec2(from.x, from.y), Platform::Vec2(to.x, to.y));
                pivot->GetTransform().SetLocalRotation(Platform::Quat::Euler(0.0f, 0.0f, angle));
            }
        }
    }
    if (_isWait) {
        _delayTime -= dt;
        if (_delayTime <= 0.0f) {
            _isWait = false;
            Hide();
        }
    }
}

void DialogueBubble::Describe(Platform::TypeBuilder<DialogueBubble>& aType) {
    aType.Base<UIElement>();
    aType.Field("kind", &DialogueBubble::kind).Serialized();
    aType.Field("dialogue", &DialogueBubble::dialogue).Serialized();
    aType.Field("lblText", &DialogueBubble::lblText).Serialized();
    aType.Field("sprPointer", &DialogueBubble::sprPointer).Serialized();
    aType.Field("pointerPivot", &DialogueBubble::pointerPivot).Serialized();
    aType.Field("anchor", &DialogueBubble::anchor).Serialized();
    aType.Field("targetOffset", &DialogueBubble::targetOffset).Serialized();
    aType.Field("followingSpeed", &DialogueBubble::followingSpeed).Serialized();
    aType.Field("typewritter", &DialogueBubble::typewritter).Serialized();
}

PLATFORM_REGISTER_TYPE(DialogueBubble)

} // namespace Vexmire
