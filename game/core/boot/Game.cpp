#include "game/core/boot/Game.h"

#include <cmath>
#include <cstdio>

#include "framework/ads/AdWrapper.h"
#include "framework/analytics/Analyst.h"
#include "framework/analytics/RemoteConfig.h"
#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/pools/KelPoolLoaderSystem.h"
#include "framework/tasks/KelTaskManager.h"
#include "game/core/boot/GameRoster.h"
#include "framework/effects/KelCameraShake.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/feedback/LutEffectService.h"
#include "game/core/feedback/LutManager.h"
#include "game/core/feedback/SnapshotService.h"
#include "game/core/feedback/VignetteManager.h"
#include "game/core/glyphs/GlyphInfo.h"
#include "game/core/input/InputLinks.h"
#include "game/core/levels/LevelManager.h"
#include "game/progress/ChallengesService.h"
#include "game/progress/TrackService.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/text/LanguageIdHelper.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "game/core/data/AchievementPreset.h"
#include "framework/tools/ToolsSettings.h"
#include "game/core/data/ConfigPreset.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/stage/StageSettingsSlot.h"
#include "game/core/scenarios/Gameplay.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Player.h"
#include "game/core/scenarios/Priority.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "game/creatures/RagdollPool.h"
#include "game/ui/base/ResizeScreenHandler.h"
#include "game/ui/hud/BlurController.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/IngameWideScreenController.h"
#include "game/ui/hud/NotificationsController.h"
#include "game/ui/hud/TransitionController.h"
#include "game/ui/menus/GDPRPopupController.h"
#include "game/ui/menus/lobby/LobbyController.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioEngine.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioMixer.h"
#include "platform/camera2d/CameraFollow2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelEngine;
using Kelmont::Tasks::KelTaskManager;

namespace {

constexpr const char* kSender = "Game";

// The type names of a list, for the boot's summary lines.
std::string Join(const std::vector<std::string>& aNames) {
    std::string text;
    for (const std::string& name : aNames) {
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

// A scene reference of the boot: asserted when missing (the engine is asked to pause), then
// registered as the singleton of its own type. A missing one cannot be registered: the container
// would make a component without a scene object on the first request.
template <class T>
void RegisterReference(Kelmont::IInjectContainer& aContainer, T* aReference, const std::string& aMessage, const Game& aGame) {
    K::Assert(aReference == nullptr, aMessage, kSender, &aGame, true);
    if (aReference == nullptr) {
        K::Warning("`" + Platform::TypeInfo::Get<T>().Name() + "` is not registered: its consumers get none", kSender);
        return;
    }
    aContainer.RegisterSingleton<T>(*aReference);
}

// A data asset by resource path, registered as the singleton of its type; a missing one is
// reported (by the asset loader) and left out.
template <class T>
void RegisterAsset(Kelmont::IInjectContainer& aContainer, const std::string& aPath) {
    std::shared_ptr<T> asset = Platform::Assets::Load<T>(aPath);
    if (asset == nullptr) {
        K::Warning("`" + aPath + "` is not registered: its consumers get none", kSender);
        return;
    }
    aContainer.RegisterSingleton<T>(std::move(asset));
}

template <class T>
std::string MissingText() {
    return Platform::TypeInfo::Get<T>().Name() + " is not assigned!";
}

} // namespace

const std::vector<std::string>& Game::PoolPresets() {
    static const std::vector<std::string> presets = {"Data/effects_pool", "Data/particles_pool", "Data/ammunition_pool", "Data/sounds_pool",
                                                     "Data/things_pool"};
    return presets;
}

void Game::OnWake() {
    _current = this;
    // The mixer is the platform's master mixer; the snapshots are found by name in it.
    masterMixer = Platform::AudioEngine::Instance().MasterMixer();
    if (masterMixer) {
        snapshotMain = masterMixer->FindSnapshot(mainSnapshotName);
        snapshotUiSoundsOnly = masterMixer->FindSnapshot(uiSoundsOnlySnapshotName);
    }
    AbstractBootstrapper::OnWake();
}

// --- Configure -------------------------------------------------------------------------------

void Game::Configure(Kelmont::IInjectContainer& aContainer) {
    // 1. Check the two references without which nothing can be laid out: the config, then the
    // resize handler.
    K::Assert(config == nullptr, "Config is not assigned.", kSender, this, true);
    K::Assert(!resizeScreenHandler, "ResizeScreenHandler is not assigned.", kSender, this, true);
    // 2. Register the resize handler and the root itself.
    if (ResizeScreenHandler* handler = resizeScreenHandler.Get())
        aContainer.RegisterSingleton<ResizeScreenHandler>(*handler);
    aContainer.RegisterSingleton<Game>(*this);
    // 3. Register the other scene singletons, each checked first, with the objects made here and the
    // two data assets among them in registration order.
    RegisterReference(aContainer, levelManager.Get(), MissingText<LevelManager>(), *this);
    RegisterReference(aContainer, uiRoot.Get(), MissingText<Platform::UIRoot>(), *this);
    RegisterReference(aContainer, uiCamera.Get(), MissingText<Platform::UICamera>(), *this);
    RegisterReference(aContainer, textLoader.Get(), MissingText<TextLoader>(), *this);
    RegisterReference(aContainer, musicPlayer.Get(), MissingText<MusicPlayer>(), *this);
    RegisterReference(aContainer, glyphInfo.Get(), MissingText<GlyphInfo>(), *this);
    RegisterReference(aContainer, cameraFollow.Get(), MissingText<Platform::CameraFollow2D>(), *this);
    aContainer.RegisterSingleton<Vexmire::CameraManager>(
        std::make_shared<Vexmire::CameraManager>(config != nullptr ? config->gameCameraName : std::string("Main Camera")));
    RegisterReference(aContainer, cameraShake.Get(), "CameraShake is not assigned!", *this);
    RegisterReference(aContainer, lutManager.Get(), MissingText<LutManager>(), *this);
    RegisterReference(aContainer, vignetteManager.Get(), MissingText<VignetteManager>(), *this);
    aContainer.RegisterSingleton<RagdollPool>(std::make_shared<RagdollPool>());
    RegisterAsset<ThingsDB>(aContainer, "Data/Things/things_database");
    RegisterAsset<AchievementsList>(aContainer, "Data/achievements_list");
    // 4. Register the slot where the current level's settings object puts itself, then list what
    // was registered.
    _stageSettings = std::make_shared<StageSettingsSlot>();
    aContainer.RegisterSingleton<StageSettingsSlot>(_stageSettings);

    std::vector<std::string> names;
    if (auto* container = dynamic_cast<Kelmont::DIContainer*>(&aContainer)) {
        for (const Platform::TypeInfo* type : container->RegistrationOrder()) {
            if (type != &Platform::TypeInfo::Get<Kelmont::IServiceLocator>())
                names.push_back(type->Name());
        }
    }
    K::Log("Registered " + std::to_string(names.size()) + " singletons: " + Join(names), kSender);
}

// --- Boot sequence ---------------------------------------------------------------------------

void Game::OnStart() {
    // 1. Fill the root's own injected members.
    Kelmont::DI::Inject(this);
    // 2. Copy the logger's settings from the config.
    if (config != nullptr) {
        K::stripHtmlTags = config->StripHtmlTags;
        K::verbosity = config->GameVerbosity;
        K::editorVerbosity = config->EditorVerbosity;
    }
    // 3. Read the player's settings record and apply its screen part.
    SettingsBox& settings = SettingsBoxLoader::Shared();
    settings.ApplyScreenSettings();
    // 4. Set the text language from the settings, then the build's text specialisation.
    if (TextLoader* texts = textLoader.Get()) {
        texts->SetLanguage(LanguageIdHelper::GetLanguageId(settings.language));
        texts->SetSpecialization(Specialization);
    }
    // 5. Listen for updates of the remote values.
    if (Kelmont::Ab::RemoteConfig* remote = remoteConfig.Get()) {
        _remoteConfigHandler = remote->EventConfigUpdate.Add([this] { RemoteConfigUpdateHandler(); });
    }
    // 6. Add the four scenarios, link the input services to their aids, then create the services and,
    // after them, the screen controllers; log each game state change from here on.
    InitializeSystems();
    LinkInputServices();
    InitializeServices();
    InitializeUI();
    Menu* menu = KelEngine::Get<Menu>();
    Service* service = KelEngine::Get<Service>();
    if (auto* states = service->Get<GameStateService>()) {
        states->EventStateChanged.Add([](GameState aState) {
            const std::string* name = DescribeEnum(aState).NameOf(static_cast<int64_t>(aState));
            K::Log("Game state changed to `" + (name != nullptr ? *name : std::to_string(static_cast<int>(aState))) + "`", kSender);
        });
    }
    // 7. Enter the loading state, which is the state the game starts in, so this raises nothing.
    if (auto* states = service->Get<GameStateService>())
        states->Set(GameState::Loading);
    // 8. Show the transition cover at once, without its tip.
    if (auto* transition = menu->Get<TransitionController>())
        transition->ShowTip(false).ShowImmediately();
    // 9. Play only the UI sounds while the cover is up.
    if (auto* snapshots = service->Get<SnapshotService>())
        snapshots->ToUiSoundsOnly(0.0f);
    // 10. Keep the consent step's controller until the step is over.
    _gdprPopup = menu->Get<GDPRPopupController>();
    // 11. Fill the pools a few items per frame; when they are ready, the menu scene loads.
    LoadPools();
}

void Game::InitializeSystems() {
    KelEngine::Add<Menu>(Priority::Menu);
    KelEngine::Add<Service>(Priority::Services);
    KelEngine::Add<Gameplay>(Priority::Gameplay);
    KelEngine::Add<Player>(Priority::Player);
}

void Game::InitializeServices() {
    Service* service = KelEngine::Get<Service>();
    std::vector<std::string> names;
    GameRoster::CreateServices(*service, names);
    if (auto* track = service->Get<TrackService>())
        track->SetLevelManager(levelManager.Get());
    if (auto* challenges = service->Get<ChallengesService>())
        challenges->SetLevelManager(levelManager.Get());
    K::Log("Created " + std::to_string(names.size()) + " services: " + Join(names), kSender);
}

void Game::InitializeUI() {
    Menu* menu = KelEngine::Get<Menu>();
    std::vector<std::string> names;
    GameRoster::CreateControllers(*menu, names);
    K::Log("Created " + std::to_string(names.size()) + " controllers: " + Join(names), kSender);
}

void Game::LoadPools() {
    _poolLoader = std::make_shared<Kelmont::KelPoolLoaderSystem>();
    _poolLoader->countPerStep = PoolItemsPerStep;
    _poolLoader->AddPresets(PoolPresets());
    _poolLoader->OnComplete([this](Kelmont::KelPoolLoaderSystem* aLoader) {
        K::Log("Pools ready: " + std::to_string(aLoader->Count()) + " items", kSender);
        PoolsReadyHandler();
    });
    _poolLoader->StartLoading();
}

void Game::PoolsReadyHandler() {
    _poolLoader.reset();
    // Start loading the first track of the playlist, then load the menu scene "Intro".
    if (MusicPlayer* music = musicPlayer.Get())
        music->PreloadTrack(0);
    if (LevelManager* levels = levelManager.Get()) {
        levels->OnLoaded([this] { IntroLoadedHandler(); }).LoadLevel("Intro");
        return;
    }
    // Without the level manager (reported at configuration) the menu scene comes in as any scene.
    auto operation = Platform::SceneManager::LoadSceneAsync("Intro");
    operation->OnCompleted([this](Platform::SceneOperation& aOperation) {
        if (aOperation.Failed()) {
            K::Warning("The menu scene `Intro` could not be loaded; the lobby opens without it", kSender);
        } else {
            KelEngine::AddEntitiesFromHierarchy("Contents");
            KelEngine::Initialize();
        }
        IntroLoadedHandler();
    });
}

void Game::IntroLoadedHandler() {
    K::Log("Menu scene loaded", kSender);
    Menu* menu = KelEngine::Get<Menu>();
    // 1. Blend the menu's colour grading in.
    if (auto* lut = KelEngine::Get<Service>()->Get<LutEffectService>())
        lut->Set(LutId::Ombrin).Animate(1.0f, 0.25f);
    // 2. Blur the view in, then grow the letterbox bars to 0.4 and leave them in place.
    if (auto* blur = menu->Get<BlurController>())
        blur->Show();
    if (auto* bars = menu->Get<IngameWideScreenController>())
        bars->Animate(0.0f, 0.4f, 0.25f, Kelmont::Tweening::KelEase::InSine, false);
    // 3. Start the chain, in unscaled time, that runs the consent step and opens the lobby.
    StartLobbyChain();
}

// After a short pause the consent popup shows when consent is still to be asked, and the chain waits
// for the answer; then the gamepad aid hides and the consent controller goes, the cover drops its
// preloader and picture and fades, the game enters the lobby state and, last, the start is reported
// and the main theme plays while the lobby, the gamepad aid and the cursor show.
void Game::StartLobbyChain() {
    KelTaskManager::Do(false)
        .Delay(0.25f)
        .InstantTask([this] {
            GDPRPopupController* popup = _gdprPopup;
            if (popup == nullptr || !popup->IsNeedToShow())
                return;
            if (auto* gamepad = KelEngine::Get<Menu>()->Get<GamepadController>())
                gamepad->Show();
            popup->LoadView().Show();
        })
        .Task([this] { return _gdprPopup == nullptr || _gdprPopup->IsDone(); })
        .Delay(0.75f)
        .InstantTask([this] {
            Menu* menu = KelEngine::Get<Menu>();
            if (auto* gamepad = menu->Get<GamepadController>())
                gamepad->Hide();
            if (_gdprPopup != nullptr)
                menu->Remove(static_cast<Kelmont::ISystem&>(*_gdprPopup));
            _gdprPopup = nullptr;
        })
        .InstantTask([] {
            if (auto* transition = KelEngine::Get<Menu>()->Get<TransitionController>())
                transition->ShowPreloader(false).ShowPicture(false);
        })
        .Delay(0.5f)
        .InstantTask([] {
            if (auto* transition = KelEngine::Get<Menu>()->Get<TransitionController>())
                transition->Hide();
            if (auto* states = KelEngine::Get<Service>()->Get<GameStateService>())
                states->Set(GameState::Lobby);
        })
        .Delay(0.5f)
        .InstantTask([this] {
            Kelmont::Analytics::Analyst::GameStarted();
            if (MusicPlayer* music = musicPlayer.Get())
                music->PlayMainTheme();
            Menu* menu = KelEngine::Get<Menu>();
            if (auto* lobby = menu->Get<LobbyController>())
                lobby->Show();
            if (auto* gamepad = menu->Get<GamepadController>())
                gamepad->Show();
            if (auto* cursor = menu->Get<CursorController>())
                cursor->Show();
            _isBooted = true;
            K::Log("Lobby shown", kSender);
        })
        .SetUpdate(true);
}

// The input services reach the three input aids and the config's action names through links.
void Game::LinkInputServices() {
    InputLinks links;
    // A gamepad plugged in or out shows its popup through the notification queue, over any screen.
    links.schedulePopup = [](const GamepadPopup& aPopup) {
        Menu* menu = KelEngine::Get<Menu>();
        auto* notifications = menu != nullptr ? menu->Get<NotificationsController>() : nullptr;
        if (notifications == nullptr)
            return;
        ScheduledPopup popup;
        popup.kind = PopupKind::Gamepad;
        popup.maxValue = aPopup.maxValue;
        popup.fromValue = aPopup.fromValue;
        popup.toValue = aPopup.toValue;
        popup.picture = aPopup.picture;
        popup.title = aPopup.title;
        popup.description = aPopup.description;
        popup.delay = aPopup.delay;
        popup.isShowPicture = true;
        notifications->SchedulePopup(popup);
    };
    links.setInputAidEnabled = [](InputKind aKind, bool aEnabled) {
        Menu* menu = KelEngine::Get<Menu>();
        if (menu == nullptr)
            return;
        switch (aKind) {
        case InputKind::KeyboardAndMouse:
            if (auto* cursor = menu->Get<CursorController>())
                cursor->SetEnabled(aEnabled);
            break;
        case InputKind::Gamepad:
            if (auto* gamepad = menu->Get<GamepadController>())
                gamepad->SetEnabled(aEnabled);
            break;
        case InputKind::Touch:
            if (auto* touch = menu->Get<TouchInputController>())
                touch->SetEnabled(aEnabled);
            break;
        }
    };
    if (config != nullptr) {
        const std::shared_ptr<ConfigPreset> preset = config;
        links.axisActionNames = [preset] {
            return std::array<std::string, 4>{preset->moveHorizontal, preset->moveVertical, preset->aimHorizontal, preset->aimVertical};
        };
    }
    (void)InputLinks::Set(std::move(links));
}

// --- Main loop -------------------------------------------------------------------------------

void Game::OnFrame() {
    KelEngine::Execute();
    if (CameraManager != nullptr)
        CameraManager->Update();
}

void Game::OnFixedStep() { KelEngine::ExecuteFixed(); }

void Game::OnAfterFrame() {
    KelEngine::ExecuteLate();
    if (Platform::CameraFollow2D* follow = cameraFollow.Get())
        follow->Move(Platform::Time::DeltaTime());
}

void Game::OnDestroyed() {
    if (Kelmont::Ab::RemoteConfig* remote = remoteConfig.Get())
        remote->EventConfigUpdate.Remove(_remoteConfigHandler);
    // The root goes with the run: the engine's systems and entities go with it.
    KelEngine::Shutdown();
    if (_current == this)
        _current = nullptr;
}

// --- Remote values and the progress line ------------------------------------------------------

StageSettings* Game::StageSettings() const { return _stageSettings != nullptr ? _stageSettings->Get() : nullptr; }

void Game::RemoteConfigUpdateHandler() {
    int value = 0;
    if (Kelmont::Ab::RemoteConfig::TryGetAsInt("ad_delay", value)) {
        Kelmont::Ads::AdWrapper::SetDelayBetweenInterstitials(static_cast<float>(value));
        K::Log("Interstitial delay set to `" + std::to_string(value) + "` sec", kSender);
    } else {
        K::Warning("RemoteConfig key `ad_delay` is missed!", kSender);
    }
}

void Game::GameCompletion(int aCurrent, int aTotal) {
    const double p = aTotal != 0 ? static_cast<double>(aCurrent) / aTotal : 0.0;
    const double filled = std::nearbyint(p * 10.0); // the default rounding mode: halves to even
    std::string marks;
    for (int i = 0; i < 10; ++i)
        marks += i < filled ? "\u25CF" : "\u25CB";
    char percent[32];
    std::snprintf(percent, sizeof(percent), "%.1f", p * 100.0);
    K::Log("Game Ready: " + marks + " " + percent + "%", kSender);
}

void Game::Describe(Platform::TypeBuilder<Game>& aType) {
    aType.Base<Kelmont::AbstractBootstrapper>();
    aType.Field("buildVersion", &Game::buildVersion).Serialized();
    aType.Field("config", &Game::config).Serialized();
    aType.Field("mainSnapshotName", &Game::mainSnapshotName).Serialized();
    aType.Field("uiSoundsOnlySnapshotName", &Game::uiSoundsOnlySnapshotName).Serialized();
    aType.Field("resizeScreenHandler", &Game::resizeScreenHandler).Serialized();
    aType.Field("levelManager", &Game::levelManager).Serialized();
    aType.Field("uiRoot", &Game::uiRoot).Serialized();
    aType.Field("uiCamera", &Game::uiCamera).Serialized();
    aType.Field("textLoader", &Game::textLoader).Serialized();
    aType.Field("glyphInfo", &Game::glyphInfo).Serialized();
    aType.Field("musicPlayer", &Game::musicPlayer).Serialized();
    aType.Field("cameraFollow", &Game::cameraFollow).Serialized();
    aType.Field("cameraShake", &Game::cameraShake).Serialized();
    aType.Field("lutManager", &Game::lutManager).Serialized();
    aType.Field("vignetteManager", &Game::vignetteManager).Serialized();
    aType.Field("remoteConfig", &Game::remoteConfig).Serialized();
    aType.Field("CameraManager", &Game::CameraManager).Inject();
}

PLATFORM_REGISTER_TYPE(Game)

} // namespace Vexmire
