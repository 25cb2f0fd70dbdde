/*
 * Fades a layer with a single alpha tween: Show and Hide each kill the previous one before
 * starting their own, and the destructor kills the last. Hide keeps the layer active until its
 * tween completes, since an inactive layer would not show the fade.
 */
#include "game/ui/hud/HudLayer.h"

#include "framework/tweening/KelTween.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

HudLayer::~HudLayer() { KillTween(_tweenAlpha); }

void HudLayer::Show() {
    SetActive(true);
    KillTween(_tweenAlpha);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, _showDuration);
    _tweenAlpha->SetEase(KelEase::OutSine).SetUpdate(true);
}

void HudLayer::Hide() {
    KillTween(_tweenAlpha);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, kHideDuration);
    // The callback captures `this`, so the tween must not outlive the layer.
    _tweenAlpha->SetEase(KelEase::InSine).SetUpdate(true).OnComplete([this] { SetActive(false); });
}

Platform::Transform& HudLayer::ContainerOr(const Platform::Ref<Platform::Transform>& aContainer) {
    Platform::Transform* container = aContainer.Get();
    return container != nullptr ? *container : GetTransform();
}

void HudLayer::Describe(Platform::TypeBuilder<HudLayer>& aType) { aType.Base<UIElement>(); }

PLATFORM_REGISTER_TYPE(HudLayer)

} // namespace Vexmire
