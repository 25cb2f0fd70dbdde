/*
 * Shows a short text under a card and takes it away again after a wait. Show starts the fade and
 * the move together and sets a countdown, which OnFrame runs down before calling Hide; a caller
 * may also hide the notice earlier. The notice counts as visible until its fade out has finished,
 * so a Show during that fade is ignored too.
 */
#include "game/ui/menus/lobby/LevelScrollListNotify.h"

#include "framework/tweening/KelTween.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

namespace {
const Platform::Vec3 kFrom{0.0f, -130.0f, 0.0f};
const Platform::Vec3 kShown{0.0f, -154.0f, 0.0f};
const Platform::Vec3 kGone{0.0f, -164.0f, 0.0f};
constexpr float kTweenTime = 0.25f;
} // namespace

LevelScrollListNotify::~LevelScrollListNotify() { KillTweens(); }

void LevelScrollListNotify::KillTweens() {
    KillTween(_tweenAlpha);
    KillTween(_tweenPosition);
}

void LevelScrollListNotify::Show(const std::string& aText) {
    if (_isVisible)
        return;
    _isVisible = true;
    if (Platform::Label* caption = lblCaption.Get())
        caption->SetText(aText);
    SetActive(true);
    KillTweens();
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, kTweenTime);
    _tweenAlpha->SetEase(KelEase::OutBack);
    if (Platform::Widget* widget = GetWidget()) {
        _tweenPosition = UIWidgetExtension::ToPosition(*widget, kFrom, kShown, kTweenTime);
        _tweenPosition->SetEase(KelEase::OutBack);
    }
    _isWait = true;
    // The wait runs from the start of the fade in, so of the 2 s about 1.75 s are left once the
    // notice has arrived.
    _waitTime = WaitTime;
}

void LevelScrollListNotify::Hide() {
    // Has to be cleared before the fade, or OnFrame would call Hide again on each frame and keep
    // restarting it.
    _isWait = false;
    KillTweens();
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 1.0f, 0.0f, kTweenTime);
    _tweenAlpha->SetEase(KelEase::OutSine);
    // The completion callback goes through a Ref, so it does nothing if the notice no longer
    // exists.
    Platform::Ref<LevelScrollListNotify> self(this);
    _tweenAlpha->OnComplete([self] {
        if (LevelScrollListNotify* notify = self.Get()) {
            notify->_isVisible = false;
            notify->SetActive(false);
        }
    });
    if (Platform::Widget* widget = GetWidget()) {
        _tweenPosition = UIWidgetExtension::ToPosition(*widget, kShown, kGone, kTweenTime);
        _tweenPosition->SetEase(KelEase::OutSine);
    }
}

void LevelScrollListNotify::OnFrame() {
    if (!_isWait)
        return;
    // Uses scaled time, so the countdown stands still while the game's time scale is zero.
    _waitTime -= Platform::Time::DeltaTime();
    if (_waitTime <= 0.0f)
        Hide();
}

void LevelScrollListNotify::Describe(Platform::TypeBuilder<LevelScrollListNotify>& aType) {
    aType.Base<UIElement>();
    aType.Field("lblCaption", &LevelScrollListNotify::lblCaption).Serialized();
}

PLATFORM_REGISTER_TYPE(LevelScrollListNotify)

} // namespace Vexmire
