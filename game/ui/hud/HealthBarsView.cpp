/*
 * Hands out health bars by scanning the bars already made for a free one and cloning a template
 * only when that finds none. Show and Hide share one tween handle, so whichever was called last
 * owns the fade. Bars become free again through their own availability flag, which RequestBar
 * clears when it hands one out.
 */
#include "game/ui/hud/HealthBarsView.h"

#include "framework/tweening/KelTween.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

HealthBarsView::~HealthBarsView() { StopFade(); }

// Both fades and the destructor pass through here first. Hide's completion lambda captures `this`,
// so a fade left running could switch off a layer that was shown again.
void HealthBarsView::StopFade() {
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
    _tweenAlpha.reset();
}

void HealthBarsView::Show() {
    SetActive(true);
    StopFade();
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, kFadeDuration);
    _tweenAlpha->SetUpdate(true);
}

void HealthBarsView::Hide() {
    StopFade();
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, kFadeDuration);
    _tweenAlpha->SetUpdate(true).OnComplete([this] { SetActive(false); });
}

HealthBar* HealthBarsView::RequestBar(HealthBarKind aKind) {
    for (const Platform::Ref<HealthBar>& slot : _bars) {
        HealthBar* bar = slot.Get();
        if (bar == nullptr || !bar->IsAvail())
            continue;
        bar->SetAvail(false);
        // A hide still running from the release would switch the new owner's bar off.
        bar->StopAllAnimations();
        bar->Reset();
        // The bar was just reset to full, so one with `dontShowIfFull` is handed out inactive
        // although it is already taken.
        bar->SetActive(!bar->dontShowIfFull);
        return bar;
    }
    return MakeBar(aKind);
}

HealthBar* HealthBarsView::MakeBar(HealthBarKind aKind) {
    // Without a container the bars hang directly under the layer.
    Platform::Transform* parent = container.Get() != nullptr ? container.Get() : &GetTransform();
    for (const Platform::Ref<HealthBar>& slot : prefabs) {
        const HealthBar* source = slot.Get();
        if (source == nullptr || source->kind != aKind)
            continue;
        Platform::SceneObject& copy = Platform::Instantiate(source->GetSceneObject(), parent);
        HealthBar* bar = copy.GetComponent<HealthBar>();
        if (bar == nullptr)
            continue;
        _bars.emplace_back(bar);
        bar->SetActive(!bar->dontShowIfFull);
        return bar;
    }
    return nullptr;
}

void HealthBarsView::Describe(Platform::TypeBuilder<HealthBarsView>& aType) {
    aType.Base<UIElement>();
    aType.Field("prefabs", &HealthBarsView::prefabs).Serialized();
    aType.Field("container", &HealthBarsView::container).Serialized();
}

PLATFORM_REGISTER_TYPE(HealthBarsView)

} // namespace Vexmire
