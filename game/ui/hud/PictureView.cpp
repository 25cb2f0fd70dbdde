/*
 * Puts a random picture and tip on the view and fades it in and out. An animated show draws both
 * at random, then starts an alpha tween; a plain show only makes the view active at full alpha.
 * The fades share one tween slot, `_tweenAlpha`, which is emptied before a new fade takes it and
 * when the view is destroyed. A fade-out ends by making the view inactive.
 */
#include "game/ui/hud/PictureView.h"

#include "framework/log/K.h"
#include "framework/tweening/KelTween.h"
#include "framework/utils/KelRandom.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelRandom;
using Kelmont::Tweening::KelEase;

namespace {
constexpr const char* kSender = "PictureView";
}

void PictureView::Show(bool aAnimate) {
    SetActive(true);
    if (!aAnimate) {
        SetAlpha(1.0f);
        return;
    }
    {
        // A look-only pick: the run's shared draws (and so the level's) stay as they are.
        Platform::Random::CosmeticDraws cosmetic;
        // The picture's colours reach the tip label here and the text follows in DrawTip, so the
        // two steps together make one finished label. The enclosing block ends the cosmetic scope
        // before the tween starts.
        DrawPicture();
        DrawTip();
    }
    // Drops a fade still under way, such as one from Hide, so that two tweens don't write alpha
    // against each other.
    StopAlpha();
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, ShowSeconds);
    _tweenAlpha->SetEase(KelEase::OutSine).SetUpdate(true);
}

void PictureView::DrawPicture() {
    Platform::SpriteWidget* picture = sprPicture.Get();
    Platform::SpriteWidget* shadow = sprShadow.Get();
    // The draw spans all but the last item, so a list of one could give -1.
    if (rndSprites.size() < 2) {
        K::Warning("The picture list needs at least two items; the cover shows no picture", kSender);
        if (picture != nullptr)
            picture->GetSceneObject().SetActive(false);
        if (shadow != nullptr)
            shadow->GetSceneObject().SetActive(false);
        return;
    }
    // Both ends of the range can be drawn: with five items the index is 0 to 3, and with two it is
    // 0 each time.
    const PictureItem& item = rndSprites[static_cast<size_t>(KelRandom::Range(0, static_cast<int>(rndSprites.size()) - 2))];
    if (picture != nullptr) {
        // Switches the object back on, since an earlier draw from too short a list may have
        // switched it off.
        picture->GetSceneObject().SetActive(true);
        picture->SetSpriteName(item.spriteName);
        // The casts cut off fractions: a width of 120.8 becomes 120.
        picture->SetSize(static_cast<int>(item.size.x), static_cast<int>(item.size.y));
        picture->GetTransform().SetLocalPosition({item.position.x, item.position.y, 0.0f});
    }
    if (Platform::SpriteWidget* light = sprLight.Get())
        light->SetColor(item.backgroundColor);
    if (shadow != nullptr) {
        shadow->GetTransform().SetLocalPosition({item.shadowPos.x, item.shadowPos.y, 0.0f});
        shadow->GetSceneObject().SetActive(true);
    }
    if (Platform::Label* tip = lblTip.Get())
        tip->SetColor(item.textColor);
}

void PictureView::DrawTip() {
    Platform::Label* tip = lblTip.Get();
    if (tip == nullptr)
        return;
    if (rndTips.empty()) {
        K::Warning("The tip list is empty; the cover shows no tip", kSender);
        tip->SetText("");
        return;
    }
    // Here the range reaches the last key, unlike the picture draw: three tips give an index of 0
    // to 2.
    const std::string& key = rndTips[static_cast<size_t>(KelRandom::Range(0, static_cast<int>(rndTips.size()) - 1))];
    tip->SetText(textLoader != nullptr ? textLoader->Get(key) : key);
}

void PictureView::Hide(bool aAnimate) {
    if (!aAnimate) {
        SetActive(false);
        return;
    }
    StopAlpha();
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, HideSeconds);
    // The callback runs half a second later, so it holds a reference it can test instead of a bare
    // `this`.
    Platform::Ref<PictureView> self(this);
    _tweenAlpha->SetEase(KelEase::InSine).SetUpdate(true).OnComplete([self] {
        if (PictureView* view = self.Get())
            view->SetActive(false);
    });
}

void PictureView::StopAlpha() {
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
    _tweenAlpha.reset();
}

void PictureView::OnDestroyed() { StopAlpha(); }

void PictureView::PictureItem::Describe(Platform::TypeBuilder<PictureItem>& aType) {
    aType.Field("spriteName", &PictureItem::spriteName).Serialized();
    aType.Field("size", &PictureItem::size).Serialized();
    aType.Field("position", &PictureItem::position).Serialized();
    aType.Field("shadowPos", &PictureItem::shadowPos).Serialized();
    aType.Field("backgroundColor", &PictureItem::backgroundColor).Serialized();
    aType.Field("textColor", &PictureItem::textColor).Serialized();
}

void PictureView::Describe(Platform::TypeBuilder<PictureView>& aType) {
    aType.Base<UIElement>();
    aType.Field("sprPicture", &PictureView::sprPicture).Serialized();
    aType.Field("sprShadow", &PictureView::sprShadow).Serialized();
    aType.Field("sprLight", &PictureView::sprLight).Serialized();
    aType.Field("lblTip", &PictureView::lblTip).Serialized();
    aType.Field("rndSprites", &PictureView::rndSprites).Serialized();
    aType.Field("rndTips", &PictureView::rndTips).Serialized();
    // Injected rather than serialized, so it stays null until it is filled in; DrawTip then falls
    // back to the raw key.
    aType.Field("textLoader", &PictureView::textLoader).Inject();
}

PLATFORM_REGISTER_TYPE(PictureView)

} // namespace Vexmire
