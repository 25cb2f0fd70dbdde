/*
 * Covers the screen for a change of scene and uncovers it again. Show closes the wide-screen bars,
 * puts the view up behind them, waits `CoverSeconds`, then reports completion; Hide takes the view
 * away while the bars open, then reports in turn. Without a wide-screen controller the bar
 * animation is skipped but the reports still come. Each report calls a one-time callback first and
 * then the lasting event. In between, `IsTapped` collects taps from the view and button presses.
 */
#include "game/ui/hud/TransitionController.h"

#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/hud/PictureView.h"
#include "game/ui/hud/PreloaderView.h"
#include "game/ui/hud/WideScreenController.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

void TransitionController::AddedToEngine() {
    if (Menu* menu = Kelmont::KelEngine::Get<Menu>())
        _wideScreen = menu->Get<WideScreenController>();
    LoadOwnView();
}

void TransitionController::RemovedFromEngine() {
    // The tap handler is taken off while the view still exists.
    RemoveHandlers();
    _wideScreen = nullptr;
    _input = nullptr;
    DestroyView();
}

void TransitionController::Execute() {
    // Button presses count only while the tap prompt is on; taps on the view itself count from
    // Show to Hide.
    if (_hasTapToStart && _input != nullptr && _input->GetAnyButtonDown())
        IsTapped = true;
}

void TransitionController::Show() { Show(CloseSeconds); }

void TransitionController::Show(float aDuration) {
    // Forgets a tap from an earlier transition, which would otherwise pass for an answer to this
    // one.
    IsTapped = false;
    AddHandlers();
    if (_wideScreen == nullptr) {
        // There are no bars to wait for, so the duration goes unused; the cover delay still
        // applies.
        CurtainClosed();
        return;
    }
    // From no bars to fully closed; the filter goes off as the view takes the bars' place.
    _wideScreen->OnComplete([this] { CurtainClosed(); }).Animate(0.0f, 1.0f, aDuration, KelEase::OutSine, true);
}

void TransitionController::CurtainClosed() {
    // The view goes up before the delay, so it already covers the scene when the listeners start
    // their work.
    ShowImmediately();
    // The delayed call may outlive the controller, so the weak pointer is tested before `this` is
    // touched.
    std::weak_ptr<Kelmont::ISystem> self = weak_from_this();
    Kelmont::KelDelayed::Call(CoverSeconds, [this, self] {
        if (self.expired())
            return;
        // Moved out and emptied before the call: it runs once, and a callback that registers a
        // successor doesn't have it wiped afterwards.
        TransitionControllerDelegate callback = std::move(_finishShowingCallback);
        _finishShowingCallback = nullptr;
        if (callback)
            callback();
        // Raised after the callback, so its listeners see whatever the callback has changed.
        EventShowComplete.Invoke();
    })->SetUpdate(true);
}

void TransitionController::Hide() {
    RemoveHandlers();
    if (_wideScreen != nullptr) {
        // The closed bars hold the screen while the cover goes: the curtain then opens over the scene.
        _wideScreen->OnComplete([this] { CurtainOpened(); }).Animate(1.0f, 0.0f, OpenSeconds, KelEase::InSine, true);
    }
    HideImmediately();
    // Reported after the view is inactive, so listeners don't find the cover still up.
    if (_wideScreen == nullptr)
        CurtainOpened();
}

void TransitionController::CurtainOpened() {
    TransitionControllerDelegate callback = std::move(_finishHidingCallback);
    _finishHidingCallback = nullptr;
    if (callback)
        callback();
    EventHideComplete.Invoke();
}

TransitionController& TransitionController::OnShowComplete(TransitionControllerDelegate aCallback) {
    // There is one slot: a second registration replaces a callback that hasn't run yet.
    _finishShowingCallback = std::move(aCallback);
    return *this;
}

TransitionController& TransitionController::OnHideComplete(TransitionControllerDelegate aCallback) {
    _finishHidingCallback = std::move(aCallback);
    return *this;
}

void TransitionController::AddHandlers() {
    TransitionView* view = _view.Get();
    // An id of 0 stands for "not listening", which keeps repeated Shows from adding a second
    // handler.
    if (view == nullptr || _tapHandler != 0)
        return;
    _tapHandler = view->EventTap.Add([this] { IsTapped = true; });
}

void TransitionController::RemoveHandlers() {
    if (TransitionView* view = _view.Get(); view != nullptr && _tapHandler != 0)
        view->EventTap.Remove(_tapHandler);
    // Reset even if the view is gone, so the next AddHandlers can subscribe to a new view.
    _tapHandler = 0;
}

TransitionController& TransitionController::ShowTip(bool aVisible) {
    if (TransitionView* view = _view.Get())
        view->ShowTip(aVisible);
    return *this;
}

TransitionController& TransitionController::ShowTapToStart(bool aVisible) {
    _hasTapToStart = aVisible;
    TransitionView* view = _view.Get();
    if (aVisible) {
        // Fetched when the prompt appears. Hiding the prompt keeps the pointer, but the flag stops
        // Execute from reading it.
        _input = &Platform::InputSystem::Instance().Player(0);
        if (view != nullptr)
            view->MakeSound(SoundId::ActionSecondary);
    }
    if (view != nullptr)
        view->ShowTapToStart(aVisible);
    if (aVisible)
        Kelmont::K::Log("Tap to start shown", "TransitionController");
    return *this;
}

TransitionController& TransitionController::ShowPicture(bool aVisible) {
    TransitionView* view = _view.Get();
    // Without a view or a picture the call does nothing, and the chain of calls goes on.
    if (PictureView* picture = view != nullptr ? view->picture.Get() : nullptr) {
        if (aVisible) {
            picture->Show(true);
        } else {
            picture->Hide(true);
        }
    }
    return *this;
}

PreloaderView* TransitionController::Preloader() {
    TransitionView* view = _view.Get();
    PreloaderView* preloader = view != nullptr ? view->preloader.Get() : nullptr;
    // The condition passed is true when the preloader is missing, the reverse of a standard
    // assert. Null is still returned, so callers must test it.
    Kelmont::K::Assert(preloader == nullptr, "No preloader in the Transition screen.", "TransitionController");
    return preloader;
}

TransitionController& TransitionController::ShowPreloader(bool aVisible) {
    if (PreloaderView* preloader = Preloader()) {
        if (aVisible) {
            preloader->Show(true);
        } else {
            preloader->Hide(true);
        }
    }
    return *this;
}

TransitionController& TransitionController::ShowPreloaderImmediately(bool aVisible) {
    if (PreloaderView* preloader = Preloader()) {
        if (aVisible) {
            // Skips the fade, for a preloader that has to be there at once.
            preloader->Show(false);
        } else {
            preloader->Hide(false);
        }
    }
    return *this;
}

TransitionController& TransitionController::ShowImmediately() {
    if (TransitionView* view = _view.Get()) {
        view->SetActive(true);
        // An active view with a lower alpha would let the scene show through, so both are set.
        view->SetAlpha(1.0f);
    }
    return *this;
}

TransitionController& TransitionController::HideImmediately() {
    if (TransitionView* view = _view.Get())
        view->SetActive(false);
    return *this;
}

} // namespace Vexmire
