/*
 * Drives the letterbox filter through one number, the filter size, where 1 shows no bars and 0
 * covers the picture. The animations end in the same steps: a tween changes _size, ApplyToFilter
 * copies _size and _isFilterEnabled into the filter, and the end of the tween may switch the
 * filter off and run the complete callback. Both members are kept even when no filter was found,
 * so animations and callbacks still run without one. The two FindFilter versions differ only in
 * where they look.
 */
#include "game/ui/hud/WideScreenBars.h"

#include "framework/effects/KelWideScreenFilter.h"
#include "framework/log/K.h"
#include "framework/tweening/KelTweening.h"
#include "game/core/boot/Game.h"
#include "game/ui/hud/IngameWideScreenController.h"
#include "game/ui/hud/WideScreenController.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIRoot.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::Filters::KelWideScreenFilter;
using Kelmont::Tweening::KelEase;
using Kelmont::Tweening::KelTweening;

void WideScreenBars::AddedToEngine() {
    _filter = FindFilter();
    _isFilterEnabled = false;
    ApplyToFilter();
}

void WideScreenBars::ApplyToFilter() {
    // Without a filter the write is skipped, but _size and _isFilterEnabled keep their values.
    Kelmont::Filters::KelWideScreenFilter* filter = _filter.Get();
    if (filter == nullptr)
        return;
    // The size goes in before the on/off state, so a filter being switched on already has its new
    // size.
    filter->size = _size;
    if (filter->IsEnabled() != _isFilterEnabled)
        filter->SetEnabled(_isFilterEnabled);
}

void WideScreenBars::Show() {
    _isFilterEnabled = true;
    _size = 1.0f;
    ApplyToFilter();
    // ShownSize is a filter size but Animate takes a bar fraction: 1 - 0.55 = 0.45, which Animate
    // turns back into size 0.55.
    Animate(1.0f - ShownSize, 0.25f, KelEase::OutSine, false);
}

void WideScreenBars::Hide() { Animate(0.0f, 0.25f, KelEase::OutSine, true); }

void WideScreenBars::RemovedFromEngine() {
    // The tween's lambdas hold this and write to the filter, so it is killed before the filter is
    // let go.
    KillTween();
    _filter.Reset();
}

WideScreenBars& WideScreenBars::Animate(float aTargetSize, float aDuration, KelEase aEase, bool aDisable) {
    _isFilterEnabled = true;
    ApplyToFilter();
    // Two live tweens would both write _size, so the earlier one goes first.
    KillTween();
    _tween = KelTweening::To([this] { return _size; },
                             [this](float aValue) {
                                 _size = aValue;
                                 ApplyToFilter();
                             },
                             1.0f - aTargetSize, aDuration);
    _tween->SetEase(aEase).SetUpdate(true);
    // The callback is looked up when the tween starts, so one chained after Animate still counts
    // if set by then.
    _tween->OnStart([this] {
        if (!_startCallback)
            return;
        // Moved out and cleared before the call, so a new start callback set from inside it is not
        // wiped.
        WideScreenDelegate callback = std::move(_startCallback);
        _startCallback = nullptr;
        callback();
    });
    _tween->OnComplete([this, aDisable] {
        // The filter state is settled before the callback runs; a callback that starts the next
        // animation switches the filter on again and keeps it on.
        _isFilterEnabled = !aDisable;
        ApplyToFilter();
        RunComplete();
    });
    return *this;
}

WideScreenBars& WideScreenBars::Animate(float aFromSize, float aTargetSize, float aDuration, KelEase aEase, bool aDisable) {
    // A fraction of 1 gives size 0, fully closed; this is written before the tween is made, so it
    // starts from there.
    _size = 1.0f - aFromSize;
    ApplyToFilter();
    return Animate(aTargetSize, aDuration, aEase, aDisable);
}

WideScreenBars& WideScreenBars::OnStart(WideScreenDelegate aCallback) {
    _startCallback = std::move(aCallback);
    return *this;
}

WideScreenBars& WideScreenBars::OnComplete(WideScreenDelegate aCallback) {
    _completeCallback = std::move(aCallback);
    return *this;
}

void WideScreenBars::KillTween() {
    if (_tween)
        _tween->Kill(false);
    _tween.reset();
}

void WideScreenBars::RunComplete() {
    if (!_completeCallback)
        return;
    // Emptied first for the same reason as the start callback: the call may set the next one.
    WideScreenDelegate callback = std::move(_completeCallback);
    _completeCallback = nullptr;
    callback();
}

KelWideScreenFilter* WideScreenController::FindFilter() {
    KelWideScreenFilter* filter = nullptr;
    if (Game* game = Game::Current()) {
        if (Platform::UIRoot* root = game->uiRoot.Get())
            filter = root->GetSceneObject().GetComponentInChildren<KelWideScreenFilter>();
    }
    // Assert takes the failing condition, so it reports when the filter is null.
    K::Assert(filter == nullptr, "Can't find KelWideScreenFilter on the UI camera!");
    return filter;
}

KelWideScreenFilter* IngameWideScreenController::FindFilter() {
    Platform::SceneObject* camera = Platform::SceneManager::FindActive("Main Camera");
    K::Assert(camera == nullptr, "Can't find Main Camera on the main scene.");
    // Execution goes on after a failed assertion, hence the second null check; a missing camera
    // fails both assertions.
    KelWideScreenFilter* filter = camera != nullptr ? camera->GetComponentInChildren<KelWideScreenFilter>() : nullptr;
    K::Assert(filter == nullptr, "Can't find KelWideScreenFilter on the MainCamera!");
    return filter;
}

} // namespace Vexmire
