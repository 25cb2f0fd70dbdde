/*
 * Puts a click handler on the view's close button while the screen is shown and takes it off when
 * the screen hides or leaves the engine. The button is looked up anew by name each time, and the
 * subscription id, zero when there is none, is the only state kept here. Closing writes the
 * settings record before the screen goes away.
 */
#include "game/ui/menus/settings/SettingsController.h"

#include "framework/log/K.h"
#include "game/core/boot/Game.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"

namespace Vexmire {

namespace {
// The view's close button: the first descendant named so that carries a button.
UIButtonTrigger* CloseButton(const SettingsView& aView) {
    Platform::Transform* found = aView.GetTransform().Find(SettingsController::CloseButtonName);
    return found != nullptr ? found->GetSceneObject().GetComponent<UIButtonTrigger>() : nullptr;
}

constexpr const char* kCloseKey = "K2C-7WD";
} // namespace

void SettingsController::Show() {
    ScreenController::Show();
    AddHandlers();
}

void SettingsController::Hide() {
    RemoveHandlers();
    ScreenController::Hide();
}

void SettingsController::RemovedFromEngine() {
    RemoveHandlers();
    ScreenController::RemovedFromEngine();
}

void SettingsController::AddHandlers() {
    SettingsView* view = _view.Get();
    // A nonzero id means the handler is already on, so a second Show without a Hide cannot make
    // one click close twice.
    if (view == nullptr || _closeHandler != 0)
        return;
    UIButtonTrigger* close = CloseButton(*view);
    if (close == nullptr) {
        Kelmont::K::Warning("The view has no `Close` button; settings cannot close", "SettingsController");
        return;
    }
    if (auto* caption = close->GetSceneObject().GetComponentInChildren<Platform::Label>(true)) {
        const Game* game = Game::Current();
        const TextLoader* texts = game != nullptr ? game->textLoader.Get() : nullptr;
        caption->SetText(texts != nullptr ? texts->Get(kCloseKey) : kCloseKey);
    }
    _closeHandler = close->EventClick.Add([this](UIButtonTrigger*) { CloseHandler(); });
}

void SettingsController::RemoveHandlers() {
    if (SettingsView* view = _view.Get(); view != nullptr && _closeHandler != 0) {
        if (UIButtonTrigger* close = CloseButton(*view))
            close->EventClick.Remove(_closeHandler);
    }
    // The id is cleared even when the view or its button is gone; otherwise the guard above would
    // refuse to subscribe on the next Show.
    _closeHandler = 0;
}

void SettingsController::CloseHandler() {
    SettingsBoxLoader::Write(SettingsBoxLoader::SaveKey, SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey));
    Kelmont::K::Log("Settings closed", "SettingsController");
    Close();
}

} // namespace Vexmire
