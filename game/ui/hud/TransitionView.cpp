/*
 * Drives the loading cover's fades and its tap-to-start prompt with tweens. Show and Hide share
 * one alpha tween, and the prompt has a separate pair for alpha and position, so cover and prompt
 * animate independently. A tween handle is stopped before a new one is stored in it, which keeps
 * two tweens off the same value. When a cover fade ends, the event is raised first and the
 * one-shot callback runs after it. Tween and click lambdas hold a Ref rather than a bare pointer
 * and check it, because the object may be gone by the time they run.
 */
#include "game/ui/hud/TransitionView.h"

#include "framework/tweening/KelTween.h"
#include "framework/tweening/KelTweening.h"
#include "framework/tweening/TweenShortcuts.h"
#include "game/core/sound/SoundPreset.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "game/ui/hud/PictureView.h"
#include "game/ui/hud/PreloaderView.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;
using Kelmont::Tweening::KelTweening;

namespace {
// Emptying the handle as well as killing the tween makes a second call harmless: it finds nothing
// to kill. The overload below does the same for the position tween's own type.
void Stop(std::shared_ptr<Kelmont::Tweening::KelTween>& aTween) {
    if (aTween)
        aTween->Kill(false);
    aTween.reset();
}
void Stop(std::shared_ptr<Kelmont::Tweening::KelTweenVector3>& aTween) {
    if (aTween)
        aTween->Kill(false);
    aTween.reset();
}

// The container's alpha from its present value to aTo, unscaled, bound to its object.
std::shared_ptr<Kelmont::Tweening::KelTween> PanelAlpha(Platform::Panel& aPanel, float aTo, float aDuration, KelEase aEase) {
    // The getter and setter may be called after the panel is destroyed, so both go through this
    // Ref; the getter then answers 0 and the setter does nothing.
    Platform::Ref<Platform::Panel> panel(&aPanel);
    auto tween = KelTweening::To([panel] { return panel.Get() != nullptr ? panel.Get()->alpha : 0.0f; },
                                 [panel](float aValue) {
                                     if (Platform::Panel* target = panel.Get())
                                         target->SetAlpha(aValue);
                                 },
                                 aTo, aDuration);
    tween->SetGameObject(&aPanel.GetSceneObject());
    tween->SetEase(aEase).SetUpdate(true);
    return tween;
}
} // namespace

void TransitionView::OnWake() {
    UIElement::OnWake();
    // Looked up once here. A view without the component keeps a null pointer, and MakeSound then
    // stays silent.
    _soundPreset = GetComponent<SoundPreset>();
}

void TransitionView::MakeSound(SoundId aSoundId) {
    if (_soundPreset == nullptr)
        return;
    // The clip and pitch picks are the cover's own: the level's shared draws stay as they are.
    Platform::Random::CosmeticDraws cosmetic;
    // `cosmetic` works by its lifetime, so it has to be constructed before this call and still be
    // in scope while the sound is picked.
    _soundPreset->MakeSound(aSoundId);
}

TransitionView& TransitionView::Show(float aDelay) {
    SetActive(true);
    // A fade-out still running has to be stopped here, since its completion would deactivate the
    // view that was just activated.
    Stop(_tweenAlpha);
    // The start value is given, so the fade begins at 0 even when the view was half visible. Hide
    // gives only the target and leaves from the present alpha.
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, FadeSeconds);
    Platform::Ref<TransitionView> self(this);
    _tweenAlpha->SetEase(KelEase::OutCubic).SetPause(aDelay).OnComplete([self] {
        TransitionView* view = self.Get();
        if (view == nullptr)
            return;
        view->EventShowComplete.Invoke();
        // The callback is moved out and the field cleared before it runs. It can therefore
        // register a callback for the next Show without having it wiped afterwards. A listener of
        // EventShowComplete that calls OnShowComplete still replaces the callback run here.
        TransitionDelegate callback = std::move(view->_showFinishCallback);
        view->_showFinishCallback = nullptr;
        if (callback)
            callback();
    });
    return *this;
}

TransitionView& TransitionView::Hide() {
    Stop(_tweenAlpha);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, FadeSeconds);
    Platform::Ref<TransitionView> self(this);
    _tweenAlpha->SetEase(KelEase::OutCubic).OnComplete([self] {
        TransitionView* view = self.Get();
        if (view == nullptr)
            return;
        // The view goes inactive before anyone is told, so listeners and the callback already find
        // it off and may call Show again.
        view->SetActive(false);
        view->EventHideComplete.Invoke();
        TransitionDelegate callback = std::move(view->_hideFinishCallback);
        view->_hideFinishCallback = nullptr;
        if (callback)
            callback();
    });
    return *this;
}

TransitionView& TransitionView::ShowTip(bool aVisible) {
    if (Platform::Label* tip = lblTip.Get()) {
        if (tip->GetSceneObject().IsActiveSelf() != aVisible)
            tip->GetSceneObject().SetActive(aVisible);
    }
    return *this;
}

bool TransitionView::IsTapToStartShown() const {
    const Platform::Panel* container = tapContainer.Get();
    return container != nullptr && container->GetSceneObject().IsActiveSelf();
}

TransitionView& TransitionView::ShowTapToStart(bool aVisible) {
    Platform::Panel* container = tapContainer.Get();
    // Without a container the call does nothing at all, not even subscribe. The state check keeps
    // a repeated show from restarting the rise at alpha 0.
    if (container == nullptr || IsTapToStartShown() == aVisible)
        return *this;
    Platform::Transform& place = container->GetTransform();
    if (aVisible) {
        // A handler id of 0 stands for "not subscribed"; testing it prevents a second
        // subscription, which would raise EventTap twice for one click.
        if (UIButtonTrigger* trigger = tapTrigger.Get(); trigger != nullptr && _tapHandler == 0) {
            Platform::Ref<TransitionView> self(this);
            _tapHandler = trigger->EventClick.Add([self](UIButtonTrigger*) {
                if (TransitionView* view = self.Get())
                    view->EventTap.Invoke();
            });
        }
        if (Platform::Label* label = lblTapToStart.Get())
            label->SetText(textLoader != nullptr ? textLoader->Get(TapToStartKey) : std::string(TapToStartKey));
        container->GetSceneObject().SetActive(true);
        StopTapTweens();
        // PanelAlpha starts from the panel's present alpha, so it must be set to 0 before the
        // tween is made.
        container->SetAlpha(0.0f);
        _tweenTapAlpha = PanelAlpha(*container, 1.0f, FadeSeconds, KelEase::OutSine);
        _tweenTapPosition =
            Kelmont::Tweening::TweenTransformExtensions::ToLocalPosition(place, PromptHiddenPosition, PromptShownPosition, FadeSeconds);
        _tweenTapPosition->SetEase(KelEase::OutSine).SetUpdate(true);
        return *this;
    }
    // Unsubscribing comes before the fade, so a click during the 0.25 s in which the prompt is
    // still visible no longer raises EventTap.
    RemoveTapHandler();
    StopTapTweens();
    _tweenTapAlpha = PanelAlpha(*container, 0.0f, FadeSeconds, KelEase::InSine);
    // No start is given, so a prompt caught mid-rise at y -100 falls from -100 to -126 without a
    // jump.
    _tweenTapPosition = Kelmont::Tweening::TweenTransformExtensions::ToLocalPosition(place, PromptHiddenPosition, FadeSeconds);
    Platform::Ref<Platform::Panel> panel(container);
    // The container can be switched off by the position tween alone because the alpha tween has
    // the same length; changing one duration means changing both.
    _tweenTapPosition->SetEase(KelEase::InSine).SetUpdate(true).OnComplete([panel] {
        if (Platform::Panel* target = panel.Get())
            target->GetSceneObject().SetActive(false);
    });
    return *this;
}

TransitionView& TransitionView::OnShowComplete(TransitionDelegate aCallback) {
    _showFinishCallback = std::move(aCallback);
    return *this;
}

TransitionView& TransitionView::OnHideComplete(TransitionDelegate aCallback) {
    _hideFinishCallback = std::move(aCallback);
    return *this;
}

void TransitionView::StopTapTweens() {
    Stop(_tweenTapAlpha);
    Stop(_tweenTapPosition);
}

void TransitionView::RemoveTapHandler() {
    if (UIButtonTrigger* trigger = tapTrigger.Get(); trigger != nullptr && _tapHandler != 0)
        trigger->EventClick.Remove(_tapHandler);
    // Cleared even when the trigger is already gone, otherwise the next show would take the old id
    // for a live subscription.
    _tapHandler = 0;
}

// The view's click subscription and its three tweens end with it, whatever stage the cover or the
// prompt has reached.
void TransitionView::OnDestroyed() {
    RemoveTapHandler();
    Stop(_tweenAlpha);
    StopTapTweens();
}

void TransitionView::Describe(Platform::TypeBuilder<TransitionView>& aType) {
    aType.Base<UIElement>();
    aType.Field("preloader", &TransitionView::preloader).Serialized();
    aType.Field("picture", &TransitionView::picture).Serialized();
    aType.Field("tapTrigger", &TransitionView::tapTrigger).Serialized();
    aType.Field("tapContainer", &TransitionView::tapContainer).Serialized();
    aType.Field("lblTapToStart", &TransitionView::lblTapToStart).Serialized();
    aType.Field("lblTip", &TransitionView::lblTip).Serialized();
    // The one field that is injected rather than serialized; ShowTapToStart allows for it being
    // null.
    aType.Field("textLoader", &TransitionView::textLoader).Inject();
}

PLATFORM_REGISTER_TYPE(TransitionView)

} // namespace Vexmire
