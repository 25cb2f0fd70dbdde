/*
 * Runs the lobby's buttons and carries a start from the click to a playable level. An index
 * becomes a scene name, the name is checked, the cover closes, the menu's screens go, the level
 * loads, and a chain of tasks waits for the tap before play begins. The scene name travels by
 * value through the callbacks of these steps. `_isStarting` spans the whole path and turns a
 * second start away, while `_isDeveloperStart` skips the curtain's animation and the tap. Exit and
 * settings take the lobby's handlers off first and put them back on return.
 */
#include "game/ui/menus/LobbyController.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "framework/ads/AdWrapper.h"
#include "framework/analytics/Analyst.h"
#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/tasks/KelTaskManager.h"
#include "game/core/boot/Game.h"
#include "game/core/feedback/SnapshotService.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SaveBoxLoader.h"
#include "game/core/scenarios/Gameplay.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameModeService.h"
#include "game/core/states/GameStateService.h"
#include "game/player/items/Inventory.h"
#include "game/progress/TrackService.h"
#include "game/creatures/SpawnPointSystem.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/hud/BlurController.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "game/ui/hud/PopupController.h"
#include "game/ui/hud/IngameWideScreenController.h"
#include "game/ui/hud/HealthBarController.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/hud/TransitionController.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/settings/SettingsController.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataLimits.h"
#include "platform/core/Files.h"
#include "platform/device/Device.h"

namespace Vexmire {

using Kelmont::KelEngine;

namespace {
constexpr const char* kSender = "LobbyController";

// The exit question's texts.
constexpr const char* kExitDescriptionKey = "27H-HPG";
constexpr const char* kExitTimerKey = "7JU-CQN";
constexpr const char* kExitYesKey = "BXD-S3Y";
constexpr const char* kExitNoKey = "XDL-7BZ";

// Falls back to the key itself when there is no game or no text loader, so the popup still gets a
// caption.
std::string Text(const char* aKey) {
    const Game* game = Game::Current();
    const TextLoader* texts = game != nullptr ? game->textLoader.Get() : nullptr;
    return texts != nullptr ? texts->Get(aKey) : aKey;
}

// Gives null when there is no Menu scenario or it holds no such controller; callers check for it.
GamepadController* Gamepad() {
    Menu* menu = KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<GamepadController>() : nullptr;
}

PopupController* Popup() {
    Menu* menu = KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<PopupController>() : nullptr;
}

// The money in the first player's kit; 0 when the level has no hero.
bool IsPlainName(const std::string& aName) {
    // An empty name fails, and so does one with a dot, slash or space: `level_1` passes,
    // `../level_1` does not. The cast to unsigned char matters because `isalnum` is undefined for
    // negative char values.
    return !aName.empty() && std::all_of(aName.begin(), aName.end(), [](char aChar) {
        return std::isalnum(static_cast<unsigned char>(aChar)) != 0 || aChar == '_' || aChar == '-';
    });
}

// Reads the first node of the engine's player list. An empty list, a null node or a hero without
// an inventory gives 0.
int MoneyHeldByFirstPlayer() {
    const auto players = KelEngine::GetNodes<PlayerNode>();
    const PlayerNode* player = players->Count() > 0 ? (*players)[0] : nullptr;
    return player != nullptr && player->Inventory != nullptr ? player->Inventory->GetQuantityBy(ThingKind::Money) : 0;
}
} // namespace

void LobbyController::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(this);
    LoadOwnView();
}

// The handlers go before the view is destroyed, since removing them needs the view's buttons.
void LobbyController::RemovedFromEngine() {
    RemoveHandlers();
    UnsubscribeExitPopup();
    DestroyView();
}

// A function-local static, so a request can be stored before any lobby controller exists.
std::string& LobbyController::PendingScene() {
    static std::string scene;
    return scene;
}

std::string& LobbyController::PendingSpawnPoint() {
    static std::string point;
    return point;
}

// Splits at the first `@`: `Cave@Door` gives scene `Cave` and point `Door`. Without an `@`, `find`
// returns npos, so the whole text is the scene and an earlier point is cleared. `@Door` leaves the
// scene empty, and `Show` then starts nothing.
void LobbyController::RequestSceneAtLobby(const std::string& aSceneName) {
    const size_t at = aSceneName.find('@');
    PendingScene() = aSceneName.substr(0, at);
    PendingSpawnPoint() = at != std::string::npos ? aSceneName.substr(at + 1) : std::string();
}

void LobbyController::Show() {
    ScreenController::Show();
    AddHandlers();
    // The request is emptied before the start, so returning to the lobby later does not start the
    // scene again. The developer flag must be up before `StartSceneHandler`, which may reach
    // `DoLoadLevel` in the same call. If the scene was refused, `_isStarting` is still false and
    // the flag is dropped, so the next click on Play is an ordinary start.
    if (!PendingScene().empty()) {
        const std::string scene = std::exchange(PendingScene(), std::string());
        _isDeveloperStart = true;
        StartSceneHandler(scene);
        if (!_isStarting)
            _isDeveloperStart = false;
    }
}

void LobbyController::Hide() {
    RemoveHandlers();
    ScreenController::Hide();
}

// A nonzero `_playHandler` stands for the whole set being attached, which makes a repeated call
// harmless: `Show` and `NoExitHandler` both come through here.
void LobbyController::AddHandlers() {
    LobbyView* view = _view.Get();
    if (view == nullptr || _playHandler != 0)
        return;
    if (GamepadController* gamepad = Gamepad(); gamepad != nullptr && view->GamepadHelper() != nullptr)
        gamepad->RegisterView(view->GamepadHelper());
    if (UIButtonTrigger* play = view->playButton.Get())
        _playHandler = play->EventClick.Add([this](UIButtonTrigger*) { StartLevelHandler(0); });
    if (UIButtonTrigger* exit = view->exitButton.Get())
        _exitHandler = exit->EventClick.Add([this](UIButtonTrigger*) { ExitHandler(); });
    if (UIButtonTrigger* settings = FindElement(view->buttons, std::string("settings")).button.Get())
        _settingsHandler = settings->EventClick.Add([this](UIButtonTrigger*) { SettingsHandler(); });
}

// Does its detaching only while the set is attached, so the second call during a start, from
// `Hide` after `DoLoadLevel`, changes nothing. The ids are zeroed even when the view is gone,
// which lets `AddHandlers` attach afresh.
void LobbyController::RemoveHandlers() {
    if (LobbyView* view = _view.Get(); view != nullptr && _playHandler != 0) {
        if (GamepadController* gamepad = Gamepad())
            gamepad->UnregisterView(view->GamepadHelper());
        if (UIButtonTrigger* play = view->playButton.Get())
            play->EventClick.Remove(_playHandler);
        if (UIButtonTrigger* exit = view->exitButton.Get())
            exit->EventClick.Remove(_exitHandler);
        if (UIButtonTrigger* settings = FindElement(view->buttons, std::string("settings")).button.Get())
            settings->EventClick.Remove(_settingsHandler);
    }
    _playHandler = 0;
    _exitHandler = 0;
    _settingsHandler = 0;
}

void LobbyController::SettingsHandler() {
    Hide();
    // The weak reference lets the delayed step be tied to this controller's lifetime. `OnClose` is
    // set before `Show`, so the settings screen already knows the way back when it opens.
    ScreenHandOver::After(weak_from_this(), [this] {
        if (auto* settings = KelEngine::Get<Menu>()->Get<SettingsController>())
            settings->OnClose([this] { Show(); }).Show();
    });
}

void LobbyController::ExitHandler() {
    PopupController* popup = Popup();
    if (popup == nullptr) {
        Kelmont::K::Warning("No confirm popup; the game keeps running", kSender);
        return;
    }
    // The buttons stay visible under the question but no longer react; `NoExitHandler` attaches
    // them again. The check for a popup comes first, as without one nobody would give them back.
    RemoveHandlers();
    popup->SetDescription(Text(kExitDescriptionKey))
        .SetTimerFormat(Text(kExitTimerKey))
        .SetCaptions(Text(kExitYesKey), Text(kExitNoKey))
        .EnableTimer(false);
    // Drops what an earlier question may have left subscribed, so one answer does not run a
    // handler twice.
    UnsubscribeExitPopup();
    _exitApplyHandler = popup->EventApply.Add([this] { YesExitGameHandler(); });
    _exitCancelHandler = popup->EventCancel.Add([this] { NoExitHandler(); });
    popup->Show();
    Kelmont::K::Log("Asking whether to leave the game", kSender);
}

// Removes just this lobby's two subscriptions from the popup. The ids are cleared even when no
// popup is found.
void LobbyController::UnsubscribeExitPopup() {
    if (PopupController* popup = Popup()) {
        popup->EventApply.Remove(_exitApplyHandler);
        popup->EventCancel.Remove(_exitCancelHandler);
    }
    _exitApplyHandler = _exitCancelHandler = 0;
}

// The lobby unsubscribes before it hides the popup, so nothing raised by the hiding comes back
// here.
void LobbyController::YesExitGameHandler() {
    Hide();
    UnsubscribeExitPopup();
    if (PopupController* popup = Popup())
        popup->Hide();
    // `SetUpdate(true)` puts the delay on unscaled time, so the quit comes even when game time is
    // stopped. The lambda captures nothing and does not depend on this controller.
    Kelmont::KelDelayed::Call(QuitDelay, [] {
        Kelmont::K::Log("Leaving the game", kSender);
        Platform::Device::Quit();
    })->SetUpdate(true);
}

void LobbyController::NoExitHandler() {
    Kelmont::K::Log("Staying in the game", kSender);
    UnsubscribeExitPopup();
    if (PopupController* popup = Popup())
        popup->Hide();
    AddHandlers();
}

// Turns the index into a scene name and leaves the remaining checks to `StartSceneHandler`. The
// manager is checked here as well because the name comes from it.
void LobbyController::StartLevelHandler(int aIndex) {
    if (_isStarting)
        return;
    if (levelManager == nullptr) {
        Kelmont::K::Warning("No level manager; level " + std::to_string(aIndex) + " cannot start", kSender);
        return;
    }
    StartSceneHandler(levelManager->GetSceneName(aIndex));
}

void LobbyController::StartSceneHandler(const std::string& aSceneName) {
    if (_isStarting)
        return;
    if (levelManager == nullptr) {
        Kelmont::K::Warning("No level manager; `" + aSceneName + "` cannot start", kSender);
        return;
    }
    // Only a plain name under "Scenes/": a developer's option never reaches another folder.
    if (!IsPlainName(aSceneName) || !Platform::Files::IsFile(Platform::Assets::Root() + "/Scenes/" + aSceneName + ".scene.json")) {
        Kelmont::K::Warning("No scene `" + Platform::EscapeForLog(aSceneName) + "` under Scenes; staying in the lobby", kSender);
        return;
    }
    // Raised only after every check has passed, so a refused name leaves the lobby usable. It
    // stays up through the ad, the cover, the load and the tap, and `LevelLoadedHandler`'s last
    // task lowers it.
    _isStarting = true;
    if (auto* modes = KelEngine::Get<Service>()->Get<GameModeService>())
        modes->Set(GameMode::Classic);
    // The first start of a run goes without an interstitial; later ones show one when it is ready.
    Kelmont::Ads::IAdInterstitial* interstitial = Kelmont::Ads::AdWrapper::IsReady() ? Kelmont::Ads::AdWrapper::Interstitial() : nullptr;
    if (interstitial != nullptr && interstitial->ShownQuantity() > 0 && interstitial->IsReady()) {
        // Old callbacks are cleared first, so closing the ad does not also run one from an earlier
        // start. The load waits for the close, and the scene name is captured by value because the
        // caller's string may be gone by then.
        interstitial->ClearCallbacks().OnClosed([this, aSceneName] { DoLoadLevel(aSceneName); }).Show(Kelmont::Ads::AdPlace::LobbyPlay);
        return;
    }
    DoLoadLevel(aSceneName);
}

// The handlers come off before the curtain moves, so the buttons are dead while it closes. Without
// a transition the load goes on uncovered.
void LobbyController::DoLoadLevel(const std::string& aSceneName) {
    RemoveHandlers();
    auto* transition = KelEngine::Get<Menu>()->Get<TransitionController>();
    if (transition == nullptr) {
        CoveredHandler(aSceneName);
        return;
    }
    // A developer's start goes straight in: the cover is up at once, as at boot, so the scene's
    // first frames come as soon as it can load.
    if (_isDeveloperStart) {
        transition->ShowImmediately();
        CoveredHandler(aSceneName);
        return;
    }
    // The callback is set before `Show`, so it is in place whenever the cover finishes closing.
    transition->OnShowComplete([this, aSceneName] { CoveredHandler(aSceneName); }).Show();
}

void LobbyController::CoveredHandler(const std::string& aSceneName) {
    Menu* menu = KelEngine::Get<Menu>();
    // Under the cover: the lobby, the in-game letterbox and the blur go; the picture and the
    // preloader show while the level loads.
    Hide();
    if (auto* bars = menu->Get<IngameWideScreenController>())
        bars->HideImmediately();
    if (auto* blur = menu->Get<BlurController>())
        blur->Hide();
    if (auto* transition = menu->Get<TransitionController>())
        transition->ShowTip(true).ShowPicture(true).ShowPreloader(true);
    // Lowers the flag when the manager has gone since the start was accepted; otherwise later
    // starts would be ignored.
    if (levelManager == nullptr) {
        _isStarting = false;
        return;
    }
    // The callback is registered before the load is asked for, so the end of the load can't be
    // missed. The delay has no `SetUpdate(true)`, unlike the quit, and so runs on game time. The
    // manager is checked again when it fires.
    levelManager->OnLoaded([this, aSceneName] { LevelLoadedHandler(aSceneName); });
    // The lobby's fade and the blur's run out before the menu scene goes.
    Kelmont::KelDelayed::Call(LoadDelay, [this, aSceneName] {
        if (levelManager != nullptr)
            levelManager->UnloadCurrentAndLoad(aSceneName);
    });
}

void LobbyController::LevelLoadedHandler(const std::string& aSceneName) {
    // The hero's kit for this level: what the exit leading here left, or the starting kit.
    std::shared_ptr<SaveBox> save = SaveBoxLoader::Load(aSceneName + SaveBoxLoader::KeySuffix);
    // The level's entities are in: the hero enters at the save's spawn point, or at the one a
    // developer's start names.
    std::string spawnPoint = save->spawnPoint;
    // Taking the request empties it, so it counts for this level alone. With `Start` in the save,
    // a request for `Door` wins, while `Door 2` has a space, is warned about and leaves `Start` in
    // force.
    if (const std::string requested = std::exchange(PendingSpawnPoint(), std::string()); !requested.empty()) {
        if (IsPlainName(requested))
            spawnPoint = requested;
        else
            Kelmont::K::Warning("No spawn point `" + Platform::EscapeForLog(requested) + "` can be named so; the hero enters at `" +
                                    spawnPoint + "`",
                                kSender);
    }
    if (auto* gameplay = KelEngine::Get<Gameplay>()) {
        // The spawn point is activated before the chain below, as the save is read into the first
        // player only after the tap.
        if (auto* spawns = gameplay->Get<SpawnPointSystem>())
            spawns->ActivateSpawnPoint(spawnPoint);
    }
    // A developer's start goes on without waiting for the player.
    const bool waitForTap = !_isDeveloperStart;
    Kelmont::Tasks::KelTaskManager::Do(false)
        .Delay(RevealDelay)
        .InstantTask([waitForTap] {
            // Each step looks the transition up when it runs, so no pointer is held across the
            // delay or the wait.
            auto* transition = KelEngine::Get<Menu>()->Get<TransitionController>();
            if (transition == nullptr)
                return;
            transition->ShowPreloader(false);
            if (waitForTap)
                transition->ShowTapToStart(true);
        })
        .Task([waitForTap] {
            // The answer is true once the chain may go on: at once for a developer's start or
            // without a transition, otherwise after the tap.
            auto* transition = KelEngine::Get<Menu>()->Get<TransitionController>();
            return !waitForTap || transition == nullptr || transition->IsTapped;
        })
        .InstantTask([this, save] {
            // The shared pointer in the capture keeps the save alive through the wait. Reading it
            // comes first here because `StartRun` below counts the money in the kit it fills.
            save->ReadIntoFirstPlayer();
            // A developer's scene outside the levels preset is no level of the chapter.
            if (levelManager != nullptr && levelManager->LastIndex() >= 0)
                Kelmont::Analytics::Analyst::ProgressionLevelStarted("chapter_1", "level_" + std::to_string(levelManager->LastIndex() + 1),
                                                                     "progress");
            // The prompt and the picture go before the cover opens, so neither lies over the
            // level.
            if (auto* transition = KelEngine::Get<Menu>()->Get<TransitionController>()) {
                transition->ShowTapToStart(false).ShowPicture(false);
                transition->Hide();
            }
            if (auto* healthBars = KelEngine::Get<Menu>()->Get<HealthBarController>())
                healthBars->Show();
            if (auto* touch = KelEngine::Get<Menu>()->Get<TouchInputController>())
                touch->Show();
            if (auto* hud = KelEngine::Get<Menu>()->Get<IngameController>()) {
                hud->Show();
                // The index counts from 0 and the stage from 1, so index 0 shows stage 1 and was
                // reported as `level_1`. A negative index means no level of the preset, and no
                // stage is shown.
                if (levelManager != nullptr && levelManager->LastIndex() >= 0)
                    hud->ShowStage(levelManager->LastIndex() + 1);
            }
            Service* service = KelEngine::Get<Service>();
            if (auto* snapshots = service->Get<SnapshotService>())
                snapshots->ToAllSounds(SoundsFadeTime);
            if (auto* states = service->Get<GameStateService>())
                states->Set(GameState::Gameplay);
            // The money the hero brings in his kit is held, not collected, in this run.
            if (auto* track = service->Get<TrackService>())
                track->StartRun(MoneyHeldByFirstPlayer());
            // Lowered last, when the level is playable; from here a new start is accepted again
            // and is an ordinary one unless requested.
            _isStarting = false;
            _isDeveloperStart = false;
        })
        .SetUpdate(true);
}

// Marks `levelManager` for the injection that `AddedToEngine` asks for; without an injector it
// stays null and starts are refused with a warning.
void LobbyController::Describe(Platform::TypeBuilder<LobbyController>& aType) {
    aType.Field("levelManager", &LobbyController::levelManager).Inject();
}

} // namespace Vexmire
