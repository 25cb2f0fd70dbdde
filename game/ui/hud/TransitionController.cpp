#include "game/ui/hud/TransitionController.h"

#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/hud/WideScreenController.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

namespace Vexmire {

void TransitionController::AddedToEngine() {
    if (Menu* menu = Kelmont::KelEngine::Get<Menu>())
        _wideScreen = menu->Get<WideScreenController>();
    LoadOwnView();
}

TransitionController& TransitionController::ShowTip(bool aVisible) {
    if (TransitionView* view = _view.Get()) {
        if (Platform::Label* tip = view->lblTip.Get()) {
            if (tip->GetSceneObject().IsActiveSelf() != aVisible)
                tip->GetSceneObject().SetActive(aVisible);
        }
    }
    return *this;
}

TransitionController& TransitionController::ShowImmediately() {
    if (TransitionView* view = _view.Get()) {
        view->SetActive(true);
        view->SetAlpha(1.0f);
    }
    return *this;
}

TransitionController& TransitionController::ShowPreloader(bool aVisible) {
    TransitionView* view = _view.Get();
    Platform::SceneObject* preloader = view != nullptr ? view->preloader.Get() : nullptr;
    Kelmont::K::Assert(preloader == nullptr, "No preloader in the Transition screen.", "TransitionController");
    if (preloader != nullptr)
        preloader->SetActive(aVisible);
    return *this;
}

TransitionController& TransitionController::ShowPicture(bool aVisible) {
    if (TransitionView* view = _view.Get()) {
        if (Platform::SceneObject* picture = view->picture.Get())
            picture->SetActive(aVisible);
    }
    return *this;
}

void TransitionController::Show() { ShowImmediately(); }

void TransitionController::Hide() {
    // The closed bars hold the screen while the cover goes: the curtain then opens over the scene.
    if (_wideScreen != nullptr)
        _wideScreen->Animate(1.0f, 0.0f, OpenSeconds, Kelmont::Tweening::KelEase::InSine, true);
    if (TransitionView* view = _view.Get())
        view->SetActive(false);
}

} // namespace Vexmire
