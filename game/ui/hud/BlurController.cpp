/*
 * Fades a single blur amount with a tween and passes it, scaled to pixels, to the post-processing
 * component of the game camera. Show, Hide and Animate each kill the running tween before they
 * start their own, so the controller keeps one at a time. The tween reads _amount through one
 * lambda and writes it through Apply in the other. AddedToEngine has to find the component before
 * any blur can be drawn.
 */
#include "game/ui/hud/BlurController.h"

#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/tweening/KelTweening.h"
#include "game/core/camera/CameraManager.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;
using Kelmont::Tweening::KelTweening;

void BlurController::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(this);
    Platform::Camera* camera = cameraManager != nullptr ? cameraManager->Camera() : nullptr;
    if (camera != nullptr)
        _postProcessing = camera->GetComponent<Platform::PostProcessing>();
    if (!_postProcessing)
        Kelmont::K::Warning("No post-processing on the game camera; the blur is counted but not drawn", "BlurController");
}

void BlurController::RemovedFromEngine() {
    // The tween's lambdas hold a plain `this`, so it must stop before the controller leaves the
    // engine.
    KillTween();
    _postProcessing.Reset();
}

void BlurController::Show() {
    Apply(0.0f);
    KillTween();
    _tweenBlur = KelTweening::To([this] { return _amount; }, [this](float aValue) { Apply(aValue); }, _blurAmount, 0.25f);
    _tweenBlur->SetEase(KelEase::InSine).SetUpdate(true);
    // The pending amount is handed to the tween above before this reset. Show(0.6f) therefore
    // blurs to 0.6 once, and a following plain Show goes to 0.25.
    _blurAmount = DefaultAmount;
}

void BlurController::Show(float aBlurAmount) {
    _blurAmount = aBlurAmount;
    Show();
}

void BlurController::Hide() {
    KillTween();
    // Starts from the amount reached so far, so hiding halfway through a show does not jump.
    _tweenBlur = KelTweening::To([this] { return _amount; }, [this](float aValue) { Apply(aValue); }, 0.0f, 0.25f);
    _tweenBlur->SetEase(KelEase::OutSine).SetUpdate(true);
}

BlurController& BlurController::Animate(float aFrom, float aTo, float aDuration, KelEase aEase) {
    Apply(aFrom);
    KillTween();
    _tweenBlur = KelTweening::To([this] { return _amount; }, [this](float aValue) { Apply(aValue); }, aTo, aDuration);
    _tweenBlur->SetEase(aEase).SetUpdate(true);
    return *this;
}

void BlurController::Describe(Platform::TypeBuilder<BlurController>& aType) {
    aType.Name("BlurController");
    aType.Field("CameraManager", &BlurController::cameraManager).Inject();
}

void BlurController::Apply(float aAmount) {
    _amount = aAmount;
    // The amount is stored even when there is nothing to draw on. DefaultAmount gives 0.25 * 8 = 2
    // pixels.
    if (Platform::PostProcessing* post = _postProcessing.Get())
        post->SetBlurAmount(aAmount * PixelsPerAmount);
}

void BlurController::KillTween() {
    if (_tweenBlur)
        _tweenBlur->Kill(false);
    _tweenBlur.reset();
}

} // namespace Vexmire
