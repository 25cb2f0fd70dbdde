/*
 * Drives the strength of colour grading over time, while LutManager picks the strip. Set passes
 * the id on, and Animate tweens the lookup amount of the post-processing that the manager exposes.
 * OnComplete stores one callback, which the tween's own completion handler takes out and runs.
 * Chain OnComplete after Animate, since Animate drops a stored callback when it kills a running
 * fade.
 */
#include "game/core/feedback/LutEffectService.h"

#include "framework/log/K.h"
#include "framework/tweening/KelTweening.h"
#include "game/core/feedback/LutManager.h"
#include "platform/render/PostProcessing.h"

PLATFORM_REGISTER_TYPE(Vexmire::LutEffectService)

namespace Vexmire {

void LutEffectService::Describe(Platform::TypeBuilder<LutEffectService>& aType) {
    aType.Field("LutManager", &LutEffectService::lutManager).Inject();
}

LutEffectService& LutEffectService::Set(LutId aId) {
    // Recorded even without a manager, so Current() tells what was asked for, not what is on
    // screen.
    _current = aId;
    if (lutManager != nullptr)
        lutManager->Set(aId);
    return *this;
}

LutEffectService& LutEffectService::Animate(float aTo, float aDuration) {
    if (_tween && !_tween->IsFinished()) {
        _tween->Kill(false);
        // The stored callback belonged to the fade just killed; a later fade must not run it.
        _completeCallback = nullptr;
    }
    _tween.reset();
    Platform::PostProcessing* post = lutManager != nullptr ? lutManager->PostProcessing() : nullptr;
    if (post == nullptr) {
        Kelmont::K::Warning("No post-processing to grade; the fade is skipped.", "LutEffectService");
        return *this;
    }
    // Both lambdas share this reference and test it on each call: once it is empty, the amount
    // reads as 0 and writes are skipped.
    Platform::Ref<Platform::PostProcessing> target(post);
    // The start value is read from the post-processing itself, so a fade that replaces a
    // half-finished one goes on from the amount reached, with no jump.
    _tween = Kelmont::Tweening::KelTweening::To([target] { return target ? target->lookupAmount : 0.0f; },
                                                [target](float aValue) {
                                                    if (target)
                                                        target->SetLookupAmount(aValue);
                                                },
                                                aTo, aDuration);
    _tween->SetEase(Kelmont::Tweening::KelEase::InSine).SetUpdate(true).OnComplete([this] {
        // The member is emptied before the callback runs. The callback can therefore chain a new
        // fade with its own OnComplete, and that new callback is not wiped afterwards.
        if (std::function<void()> callback = std::exchange(_completeCallback, nullptr))
            callback();
    });
    return *this;
}

LutEffectService& LutEffectService::OnComplete(std::function<void()> aCallback) {
    _completeCallback = std::move(aCallback);
    return *this;
}

} // namespace Vexmire
