/*
 * Builds a ring or a row of dots from a template and makes them pulse. Each dot carries its own
 * phase; OnFrame turns that phase into a cosine wave, the curve turns the wave into a blend, and
 * the blend sets colour and size. Dots are made once, at the latest on the first frame, and Show
 * sets their phases back. Show and Hide move and fade the view as a whole through two separate
 * tweens.
 */
#include "game/ui/hud/PreloaderView.h"

#include <cmath>
#include <numbers>

#include "framework/tweening/KelTween.h"
#include "framework/tweening/TweenShortcuts.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/Quat.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

namespace {
// The phases the first four dots start with; every later dot starts at 0.
float StartPhase(size_t aIndex) {
    constexpr float kPhases[] = {1.0f, 0.75f, 0.5f, 0.25f};
    return aIndex < 4 ? kPhases[aIndex] : 0.0f;
}
} // namespace

// The curve's result is used unclamped as a mixing weight, so it should stay within 0 to 1. Its
// input can be negative: with an amplitude of 0.75 the wave runs from -0.75 to 0.75.
float PreloaderView::Blend(float aWave) const { return curve.Evaluate(aWave); }

void PreloaderView::Initialize() {
    UIElement::Initialize();
    if (_isCreated)
        return;
    // Set before the checks below, so a missing template or a count of 0 leaves the view without
    // dots for good; later calls don't try again. The count check also guards the division for
    // `step`.
    _isCreated = true;
    Platform::SceneObject* dot = dotTemplate.Get();
    if (dot == nullptr || count <= 0)
        return;
    const float step = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject& copy = Platform::Instantiate(*dot, &GetTransform(), false);
        copy.SetActive(true);
        Platform::Transform& place = copy.GetTransform();
        LoaderItem item;
        item.sprite = copy.GetComponent<Platform::Widget>();
        if (mode == Mode::Horizontal) {
            // Lays the row from right to left around 0: eight dots at an interval of 32 go from x
            // = 112 down to -112.
            place.SetLocalPosition({interval * static_cast<float>(count - 1) / 2.0f - static_cast<float>(i) * interval, 0.0f, 0.0f});
            item.time = StartPhase(static_cast<size_t>(i));
        } else {
            // Eight dots stand 45 degrees apart, the first on the positive x axis. Dot 2 is at 90
            // degrees, or (0, 100) at a radius of 100, and is turned by the same angle.
            const float angle = static_cast<float>(i) * step;
            const float radians = angle * std::numbers::pi_v<float> / 180.0f;
            place.SetLocalPosition({std::cos(radians) * radius, std::sin(radians) * radius, 0.0f});
            place.SetLocalRotation(Platform::Quat::Euler(0.0f, 0.0f, angle));
            // Shrinking starting phases: with a `fadeTime` of 0.25 they are 0.25, 0.125, 0.083 and
            // so on. They hold until ResetPhases replaces them.
            item.time = fadeTime / static_cast<float>(i + 1);
        }
        const float b = Blend(fadeTime / static_cast<float>(i + 1));
        if (item.sprite != nullptr)
            item.sprite->SetColor(outColor * b + inColor * (1.0f - b));
        // Stored even without a sprite, so that indices match the dots; users of the list test the
        // pointer.
        _items.push_back(item);
    }
}

void PreloaderView::OnFrame() {
    Initialize();
    for (LoaderItem& item : _items) {
        // Phase 0 gives the peak, 0.75 by default. At a speed of 4 one pulse takes 2π / 4, about
        // 1.57 s.
        const float b = Blend(amplitude * std::cos(item.time * speed));
        if (item.sprite != nullptr) {
            item.sprite->SetColor(outColor * b + inColor * (1.0f - b));
            // Blend 0 gives the smallest size, 0.3, blend 0.5 gives 0.65 and blend 1 full size.
            item.sprite->GetTransform().SetLocalScale({_minScale.x * (1.0f - b) + b, _minScale.y * (1.0f - b) + b, 0.0f});
        }
        item.time -= Platform::Time::DeltaTime();
    }
}

void PreloaderView::ResetPhases() {
    // Does nothing before the dots exist. From the fifth dot on, the phases are equal, so those
    // dots pulse together.
    for (size_t i = 0; i < _items.size(); ++i) {
        _items[i].time = StartPhase(i);
        if (_items[i].sprite != nullptr)
            _items[i].sprite->SetColor(inColor);
    }
}

void PreloaderView::Show(bool aAnimate) {
    ResetPhases();
    SetActive(true);
    if (!aAnimate) {
        SetAlpha(1.0f);
        return;
    }
    // Undoes the 30 units an animated Hide moves the view upwards.
    GetTransform().SetLocalPosition(ShownPosition);
    StopAlpha();
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, FadeSeconds);
    _tweenAlpha->SetEase(KelEase::OutSine).SetUpdate(true);
}

void PreloaderView::Hide(bool aAnimate) {
    if (!aAnimate) {
        SetActive(false);
        return;
    }
    StopPosition();
    _tweenPosition = Kelmont::Tweening::TweenTransformExtensions::ToLocalPosition(GetTransform(), HiddenPosition, FadeSeconds);
    _tweenPosition->SetEase(KelEase::InSine).SetUpdate(false);
    StopAlpha();
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, FadeSeconds);
    Platform::Ref<PreloaderView> self(this);
    // The fade, not the slide, switches the view off. As it ignores the time scale, hiding
    // finishes in a paused game even though the slide stands still.
    _tweenAlpha->SetEase(KelEase::OutSine).SetUpdate(true).OnComplete([self] {
        if (PreloaderView* view = self.Get())
            view->SetActive(false);
    });
}

void PreloaderView::StopAlpha() {
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
    _tweenAlpha.reset();
}

void PreloaderView::StopPosition() {
    if (_tweenPosition)
        _tweenPosition->Kill(false);
    _tweenPosition.reset();
}

void PreloaderView::OnDestroyed() {
    StopAlpha();
    StopPosition();
    // The entries point at widgets owned by the dots' objects, so they are dropped along with the
    // view.
    _items.clear();
}

void PreloaderView::Describe(Platform::TypeBuilder<PreloaderView>& aType) {
    aType.Base<UIElement>();
    aType.Field("dotTemplate", &PreloaderView::dotTemplate).Serialized();
    aType.Field("mode", &PreloaderView::mode).Serialized();
    aType.Field("inColor", &PreloaderView::inColor).Serialized();
    aType.Field("outColor", &PreloaderView::outColor).Serialized();
    aType.Field("curve", &PreloaderView::curve).Serialized();
    aType.Field("speed", &PreloaderView::speed).Serialized();
    aType.Field("amplitude", &PreloaderView::amplitude).Serialized();
    aType.Field("interval", &PreloaderView::interval).Serialized();
    aType.Field("radius", &PreloaderView::radius).Serialized();
    aType.Field("count", &PreloaderView::count).Serialized();
    // `_minScale` isn't described, so the smallest dot size is set in code and not in the scene
    // data.
    aType.Field("fadeTime", &PreloaderView::fadeTime).Serialized();
}

PLATFORM_REGISTER_TYPE(PreloaderView)

} // namespace Vexmire
