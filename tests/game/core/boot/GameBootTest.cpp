/*
 * Boots the game headless and checks the way from the boot scene to the lobby and on into a level.
 * A test puts its preferences, device, clock or data root in place first, loads the boot scene and
 * then steps the harness until a condition holds, because the boot moves on frame by frame.
 * Controllers are looked up in the Menu scenario and states in Service, and both exist only some
 * frames after loading. Other tests stop early in the boot to compare the order of singletons,
 * controllers and pools, or take a file or scene reference away and expect a message and a
 * finished boot.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "framework/ads/AdWrapper.h"
#include "platform/assets/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

#include "framework/inject/DI.h"
#include "framework/inject/DIContainer.h"
#include "framework/pools/KelPoolLoaderSystem.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SaveBoxLoader.h"
#include "game/player/combat/Health.h"
#include "game/core/sound/InstantSound.h"
#include "game/core/states/GameModeService.h"
#include "game/core/states/GameStateService.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/TransitionController.h"
#include "game/ui/menus/GDPRPopupController.h"
#include "game/ui/menus/lobby/LobbyController.h"
#include "platform/core/Clock.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "tests/game/core/boot/BootFixture.h"

namespace Vexmire::Testing {
namespace {

// Keeps the order of aTypes, which is what the registration test compares.
std::vector<std::string> Names(const std::vector<const Platform::TypeInfo*>& aTypes) {
    std::vector<std::string> names;
    for (const Platform::TypeInfo* type : aTypes)
        names.push_back(type->Name());
    return names;
}

TEST_F(BootFixture, BootReachesTheLobbyWithItsViewActive) {
    Platform::ScopedLogCapture log;
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    ASSERT_NE(menu, nullptr);
    auto* lobby = menu->Get<LobbyController>();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->View(), nullptr);
    EXPECT_TRUE(lobby->View()->GetSceneObject().IsActiveInHierarchy());
    EXPECT_TRUE(lobby->View()->resizeScreenHandler); // the view lays itself out by the boot's handler
    // The cover went, and the consent controller left the Menu scenario.
    EXPECT_FALSE(menu->Get<TransitionController>()->IsCovered());
    EXPECT_EQ(menu->Get<GDPRPopupController>(), nullptr);
}

// The consent popup's buttons are button triggers: a press plays the UI click, the click answers.
TEST_F(BootFixture, TheConsentPopupIsAnsweredThroughItsButtonWithTheClickSound) {
    Platform::DeviceOverrides overrides;
    // The overrides have to be in place before the boot scene loads, since the boot decides by the
    // language whether to ask.
    overrides.language = Platform::SystemLanguage::German; // a language that asks for consent
    Platform::Device::Configure(overrides);
    // A stored 0 stands for an unanswered consent here, so the popup comes up and the boot waits
    // behind it. With the default of 2 it would run straight to the lobby.
    LoadBoot(0);
    // The predicate runs from the first frame on, when the scenario, the controller and its view
    // may not exist yet, so each is tested before the next is reached.
    auto popupShown = [] {
        Menu* menu = Kelmont::KelEngine::Get<Menu>();
        GDPRPopupController* popup = menu != nullptr ? menu->Get<GDPRPopupController>() : nullptr;
        return popup != nullptr && popup->View() != nullptr && popup->View()->Active();
    };
    ASSERT_TRUE(_harness->StepUntil(popupShown, 600));
    UIButtonTrigger* allow =
        Kelmont::KelEngine::Get<Menu>()->Get<GDPRPopupController>()->View()->GetButton(GDPRPopupView::ElementKind::Accept).button.Get();
    ASSERT_NE(allow, nullptr);
    // Counts the pooled click sounds that are playing among the children of the UIClick object. No
    // such object counts as 0, so the press is what must bring the number to 1.
    auto playingClicks = [] {
        int playing = 0;
        if (Platform::SceneObject* pool = Platform::SceneManager::FindActive("UIClick")) {
            for (const auto& child : pool->Children()) {
                if (auto* sound = child->GetComponent<InstantSound>(); sound != nullptr && sound->IsPlaying())
                    ++playing;
            }
        }
        return playing;
    };
    allow->OnPress(true);
    // Read without a step in between: the sound has to start within the press itself, before the
    // release and the click.
    EXPECT_EQ(playingClicks(), 1);
    allow->OnPress(false);
    allow->OnClick();
    // The click alone stores the answer, and it is the same 2 that LoadBoot writes to skip the
    // popup.
    EXPECT_EQ(Platform::Prefs::GetInt("GDPR_Ads"), 2);
    EXPECT_TRUE(BootToLobby());
    // Empty overrides take the German language away again for whatever runs next.
    Platform::Device::Configure(Platform::DeviceOverrides{});
}

TEST_F(BootFixture, TheFirstStateEventIsLobbyHalfASecondBeforeTheLobbyShows) {
    LoadBoot();
    // Stops as soon as the Service scenario exists, which is early enough to subscribe before the
    // first state event. Booting to the lobby first would miss it.
    ASSERT_TRUE(_harness->StepUntil([] { return Kelmont::KelEngine::Get<Service>() != nullptr; }, 10));
    auto* states = Kelmont::KelEngine::Get<Service>()->Get<GameStateService>();
    ASSERT_NE(states, nullptr);
    std::vector<GameState> events;
    // Stays -1 until the Lobby event arrives, when the handler notes the harness frame.
    int64_t lobbyFrame = -1;
    states->EventStateChanged.Add([&](GameState aState) {
        events.push_back(aState);
        if (aState == GameState::Lobby)
            lobbyFrame = _harness->Frames();
    });
    ASSERT_TRUE(BootToLobby());
    ASSERT_EQ(events, std::vector<GameState>{GameState::Lobby});
    // The chain's last wait: 0.5 s of unscaled time at 60 frames a second, plus the frame a
    // step needs to hand over to the next.
    const int64_t framesBetween = _harness->Frames() - lobbyFrame;
    // An event at frame 100, for example, allows the lobby to be shown at frames 130 to 132.
    EXPECT_GE(framesBetween, 30);
    EXPECT_LE(framesBetween, 32);
}

TEST_F(BootFixture, PlayStartsTheFirstLevelUnderTheCoverOnceEvenWhenPressedTwice) {
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    Service* service = Kelmont::KelEngine::Get<Service>();
    auto* lobby = menu->Get<LobbyController>();
    auto* states = service->Get<GameStateService>();
    std::vector<GameState> events;
    // Subscribed after the boot, so its Lobby event is not in the list. The exact comparison with
    // a single Gameplay further down then shows that the second press started nothing.
    states->EventStateChanged.Add([&](GameState aState) { events.push_back(aState); });
    auto* cover = menu->Get<TransitionController>();
    lobby->StartLevelHandler(0);
    lobby->StartLevelHandler(0); // a second press while the first start runs
    // The mode is set within the call, before a frame has run.
    EXPECT_EQ(service->Get<GameModeService>()->Mode(), GameMode::Classic);
    // The lobby lets go of its buttons and fades out as the curtain closes over it.
    EXPECT_FALSE(cover->IsCovered());
    EXPECT_FALSE(lobby->HasHandlers());
    EXPECT_FALSE(lobby->View()->IsVisible());
    ASSERT_TRUE(_harness->StepUntil([&] { return cover->IsCovered(); }, 60));
    // Loaded, the level waits at the tap-to-start prompt.
    ASSERT_TRUE(_harness->StepUntil([&] { return cover->HasTapToStart(); }, 300));
    // One second without a tap: the level is loaded, but the state must stay Lobby and the cover
    // closed, so the prompt does not run out by itself.
    _harness->Step(60);
    EXPECT_EQ(states->State(), GameState::Lobby);
    EXPECT_TRUE(cover->IsCovered());
    // The flag takes the place of the player's tap. The start reads it while the harness steps,
    // hence the few frames allowed for Gameplay.
    cover->IsTapped = true;
    ASSERT_TRUE(_harness->StepUntil([&] { return states->State() == GameState::Gameplay; }, 5));
    EXPECT_FALSE(cover->HasTapToStart());
    EXPECT_FALSE(lobby->View()->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(events, std::vector<GameState>{GameState::Gameplay});
    EXPECT_FALSE(menu->Get<TransitionController>()->IsCovered());
    EXPECT_FALSE(lobby->IsStarting());
    // The second press must not have moved the level on either: the last one loaded is still the
    // first, at index 0.
    const auto* levels = Platform::SceneManager::FindActive("LevelManager")->GetComponent<LevelManager>();
    EXPECT_EQ(levels->LastScene(), "Level_01");
    EXPECT_EQ(levels->LastIndex(), 0);
}

// The lobby's start shows the interstitial "lobby_play" only once an interstitial was shown in the
// run, and starts the level when it closes.
class LobbyInterstitialBoot : public BootFixture {
protected:
    // Plays one start from the boot to Gameplay for both cases. The ASSERT macros return from the
    // function they stand in, so this one has to be void, and the tests do nothing after calling
    // it.
    void StartWithAnInterstitialShownBefore(bool aShownBefore) {
        LoadBoot();
        ASSERT_TRUE(BootToLobby());
        // Without this the delay between interstitials could hold back the second ad, which
        // follows the first closely.
        Kelmont::Ads::AdWrapper::SetUseDelayBetweenInterstitials(false);
        Kelmont::Ads::IAdInterstitial* interstitial = Kelmont::Ads::AdWrapper::Interstitial();
        ASSERT_NE(interstitial, nullptr);
        // Waiting for a ready ad makes the negative case mean something: none is shown although
        // one could be.
        ASSERT_TRUE(_harness->StepUntil([&] { return interstitial->IsReady(); }, 120));
        if (aShownBefore) {
            interstitial->Show(Kelmont::Ads::AdPlace::PauseRestart);
            // Waits for the count and for a ready ad again, so the lobby's start finds the next
            // one loaded.
            ASSERT_TRUE(_harness->StepUntil([&] { return interstitial->ShownQuantity() == 1 && interstitial->IsReady(); }, 600));
        }
        auto* lobby = Kelmont::KelEngine::Get<Menu>()->Get<LobbyController>();
        auto* states = Kelmont::KelEngine::Get<Service>()->Get<GameStateService>();
        // Opened after the first show, so the log holds only what the lobby's start writes.
        Platform::ScopedLogCapture log;
        lobby->StartLevelHandler(0);
        EXPECT_EQ(log.Contains("Show on `lobby_play` place."), aShownBefore);
        if (aShownBefore) {
            // A second later the ad is still open, and the start has to be waiting behind it.
            _harness->Step(60);
            EXPECT_TRUE(interstitial->IsOpened());
            EXPECT_EQ(states->State(), GameState::Lobby) << "the level waits for the ad";
        }
        // The level in, a tap at its prompt starts the play.
        auto* cover = Kelmont::KelEngine::Get<Menu>()->Get<TransitionController>();
        // The limit is generous because, in the case with an ad, the ad has to close before the
        // level loads.
        ASSERT_TRUE(_harness->StepUntil([&] { return cover->HasTapToStart(); }, 600));
        cover->IsTapped = true;
        ASSERT_TRUE(_harness->StepUntil([&] { return states->State() == GameState::Gameplay; }, 30));
        // One ad from the preparation and one from the lobby make 2; without the preparation the
        // start shows none and the count stays 0.
        EXPECT_EQ(interstitial->ShownQuantity(), aShownBefore ? 2 : 0);
    }
};

TEST_F(LobbyInterstitialBoot, TheFirstStartOfARunShowsNoInterstitialEvenWhenOneIsReady) { StartWithAnInterstitialShownBefore(false); }

TEST_F(LobbyInterstitialBoot, OnceOneWasShownTheStartShowsTheLobbyInterstitialFirst) { StartWithAnInterstitialShownBefore(true); }

// The winter event: the hard mode with three lives, the event's level at index 11 and the event's
// own save, whose kit the hero gets half a second after the level is in, before the prompt.
TEST_F(BootFixture, TheWinterEventStartsItsLevelInTheHardModeWithTheEventsSave) {
    // The event depends on the date, so the clock is fixed inside it before the boot and the lobby
    // finds it open.
    Platform::Clock::SetFixed(Platform::DateTime{2026, 1, 15, 12, 0});
    std::string kit = SaveBoxLoader::defaultSave;
    // Changes the first matching pair in the default save from 3 of 3 to 2 of 5, so the hero's
    // health tells the two saves apart. The 22 is the length of the text replaced. If the default
    // no longer holds that text, find gives npos and replace throws, which ends the test here.
    kit.replace(kit.find(R"("value": 3, "total": 3)"), 22, R"("value": 2, "total": 5)");
    Platform::Prefs::SetString(LobbyController::EventSaveKey, kit);
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    Service* service = Kelmont::KelEngine::Get<Service>();
    auto* modes = service->Get<GameModeService>();
    auto* lobby = Kelmont::KelEngine::Get<Menu>()->Get<LobbyController>();
    ASSERT_TRUE(lobby->IsVisibleXmasEvent());
    lobby->StartXMasChallengeHandler();
    EXPECT_EQ(modes->Mode(), GameMode::HardMode);
    EXPECT_EQ(modes->LiveCount(), 3);
    auto* cover = Kelmont::KelEngine::Get<Menu>()->Get<TransitionController>();
    const auto* levels = Platform::SceneManager::FindActive("LevelManager")->GetComponent<LevelManager>();
    // The scene name alone is not enough, as the manager may still be busy with the level, so both
    // are awaited.
    ASSERT_TRUE(_harness->StepUntil([&] { return levels->LastScene() == "Survival_01" && !levels->IsBusy(); }, 600));
    EXPECT_EQ(levels->LastIndex(), 11);
    // Fetched before a hero has to exist: the list follows the world, and the next wait watches
    // its count grow.
    const auto players = Kelmont::KelEngine::GetNodes<PlayerNode>();
    ASSERT_TRUE(_harness->StepUntil([&] { return players->Count() > 0; }, 60));
    // The kit is given before the prompt appears, so health is read only from here on. Right after
    // the level loads it could still be the level's own.
    ASSERT_TRUE(_harness->StepUntil([&] { return cover->HasTapToStart(); }, 120));
    EXPECT_FLOAT_EQ((*players)[0]->Health->Total(), 5.0f) << "the event's save, not the level's";
    EXPECT_FLOAT_EQ((*players)[0]->Health->Value(), 2.0f);
    cover->IsTapped = true;
    ASSERT_TRUE(_harness->StepUntil([&] { return service->Get<GameStateService>()->State() == GameState::Gameplay; }, 30));
}

TEST_F(BootFixture, SingletonsAreRegisteredInOrder) {
    LoadBoot();
    // The composition root wakes at the end of the frame after loading, so two steps are enough to
    // have the registrations in.
    _harness->Step(2);
    auto* container = dynamic_cast<Kelmont::DIContainer*>(Kelmont::DI::Injector());
    ASSERT_NE(container, nullptr);
    std::vector<std::string> names = Names(container->RegistrationOrder());
    ASSERT_FALSE(names.empty());
    names.erase(names.begin()); // the container's own service locator
    // The sixteen of the boot in their order, then the slot the level's stage settings fill.
    const std::vector<std::string> expected = {
        "ResizeScreenHandler", "Game",        "LevelManager",   "UIRoot",           "UICamera",         "TextLoader",
        "MusicPlayer",         "GlyphInfo",   "CameraFollow2D", "CameraManager",    "KelCameraShake",   "LutManager",
        "VignetteManager",     "RagdollPool", "ThingsDB",       "AchievementsList", "StageSettingsSlot"};
    // The comparison is exact, so a singleton added, removed or moved in the boot needs the same
    // change in the list above.
    EXPECT_EQ(names, expected);
}

TEST_F(BootFixture, ControllersAreCreatedInTheBootOrder) {
    LoadBoot();
    // Three frames in, the boot is still under way, so the consent controller is in the list
    // although it has left the Menu by the time the lobby shows.
    _harness->Step(3);
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> names;
    for (const Menu::Entry& entry : menu->Controllers())
        names.push_back(Platform::TypeInfo::Demangled(typeid(*entry.Controller).name()));
    const std::vector<std::string> expected = {"WideScreenController",
                                               "IngameWideScreenController",
                                               "BlurController",
                                               "TransitionController",
                                               "LobbyController",
                                               "DebriefingController",
                                               "IngameController",
                                               "HealthBarController",
                                               "PauseController",
                                               "FlyingLabelsController",
                                               "FlyingThingsController",
                                               "TouchInputController",
                                               "ReviveController",
                                               "DialogueController",
                                               "SettingsController",
                                               "AchievementsController",
                                               "CursorController",
                                               "NotificationsController",
                                               "ChapterFinalController",
                                               "GiveThingController",
                                               "AuthorsController",
                                               "PopupController",
                                               "KeyHandlePopupController",
                                               "GDPRPopupController",
                                               "GamepadController",
                                               "MobileControlsEditorController",
                                               "GamepadControlsEditorController",
                                               "KeyboardControlsEditorController",
                                               "HardModePauseController",
                                               "HardModeReviveController",
                                               "HardModeDebriefingController",
                                               "HardModeFinalController",
                                               "LanguagePopupController"};
    // Stops the test on a different length, so the loop below can index both lists.
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(names[i], "Vexmire::" + expected[i]) << "at " << i;
}

TEST_F(BootFixture, PoolsLoadTwentyItemsPerFrameInPresetOrder) {
    LoadBoot();
    ASSERT_TRUE(_harness->StepUntil([] { return Kelmont::KelEngine::Get<Kelmont::KelPoolLoaderSystem>() != nullptr; }, 10));
    auto* loader = Kelmont::KelEngine::Get<Kelmont::KelPoolLoaderSystem>();
    ASSERT_EQ(loader->pools.size(), 5u);
    std::vector<int> progress = {loader->Current()}; // the first step ran in the frame the loader started
    // The loader leaves the engine when it has finished, which ends the loop. The limit of 20
    // entries keeps a loader that never finishes from hanging the test.
    while (Kelmont::KelEngine::Get<Kelmont::KelPoolLoaderSystem>() != nullptr && progress.size() < 20) {
        _harness->Step();
        // Looked up again after each step, because the step may have removed the loader. The fifth
        // step loads the last 11 pools and removes it, so no fifth number is recorded.
        if (auto* running = Kelmont::KelEngine::Get<Kelmont::KelPoolLoaderSystem>())
            progress.push_back(running->Current());
    }
    // 91 pools in all: four full steps, then the rest.
    EXPECT_EQ(progress, (std::vector<int>{20, 40, 60, 80}));
    const std::vector<std::string> pools = Kelmont::KelPool::GetPoolNames();
    ASSERT_EQ(pools.size(), 91u);
}

} // namespace
} // namespace Vexmire::Testing

namespace Vexmire::Testing {
namespace {

// Copies the game's data to a temporary root, so a test can take a file away.
class BrokenDataBoot : public BootFixture {
protected:
    // Has to run before LoadBoot, which then reads from the copy. The project settings were
    // already loaded from the original data in SetUp. The removal gives no error for a name that
    // does not exist, so aRelativeFile must match the file exactly, relative to the data folder.
    void UseDataWithout(const std::string& aRelativeFile) {
        std::filesystem::copy(::Testing::SourceDir() + "/data", _data.Path() + "/data", std::filesystem::copy_options::recursive);
        std::filesystem::remove(_data.Path() + "/data/" + aRelativeFile);
        Platform::Assets::SetRoot(_data.Path() + "/data");
    }
    ::Testing::TempDir _data;
};

TEST_F(BrokenDataBoot, AMissingPoolPresetIsReportedAndTheBootGoesOn) {
    UseDataWithout("Data/sounds_pool.asset.json");
    Platform::ScopedLogCapture log;
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    EXPECT_TRUE(log.Contains("Can't load `Data/sounds_pool` pool asset!"));
    // The whole data gives 91 pools, so the preset taken away accounts for 17.
    EXPECT_EQ(Kelmont::KelPool::GetPoolNames().size(), 74u); // the other four presets
}

TEST_F(BootFixture, MissingSceneReferencesAreAssertedAndTheBootGoesOn) {
    Platform::ScopedLogCapture log;
    // LoadBoot is not used here, so the consent is stored by hand, or the popup could hold up the
    // boot.
    Platform::Prefs::SetInt("GDPR_Ads", 2);
    auto& object = Platform::SceneObject::Create("Bare Game");
    // Adding the component wakes the game at once, with none of its references set. That is why
    // the messages can be read below without a step.
    object.AddComponent<Game>();
    EXPECT_TRUE(log.Contains("Config is not assigned."));
    EXPECT_TRUE(log.Contains("ResizeScreenHandler is not assigned."));
    EXPECT_TRUE(log.Contains("UIRoot is not assigned!"));
    EXPECT_TRUE(log.Contains("UICamera is not assigned!"));
    EXPECT_TRUE(log.Contains("CameraFollow2D is not assigned!"));
    EXPECT_TRUE(log.Contains("LevelManager is not assigned!"));
    EXPECT_TRUE(log.Contains("TextLoader is not assigned!"));
    EXPECT_TRUE(log.Contains("MusicPlayer is not assigned!"));
    EXPECT_TRUE(log.Contains("GlyphInfo is not assigned!"));
    EXPECT_TRUE(log.Contains("CameraShake is not assigned!"));
    EXPECT_TRUE(log.Contains("LutManager is not assigned!"));
    EXPECT_TRUE(log.Contains("VignetteManager is not assigned!"));
    // The rest of the boot runs all the same, up to the lobby.
    ASSERT_TRUE(BootToLobby());
    EXPECT_NE(Kelmont::KelEngine::Get<Menu>()->Get<LobbyController>(), nullptr);
}

TEST_F(BootFixture, TheAdDelayComesFromTheRemoteValue) {
    LoadBoot();
    ASSERT_TRUE(BootToLobby());
    Game* game = Game::Current();
    {
        // Each block has its own capture, so the second one cannot be satisfied by lines from the
        // first.
        Platform::ScopedLogCapture log;
        Kelmont::Ab::RemoteConfig::SetDebugValue("ad_delay", "30");
        // The handler is called directly, as if new remote values had come in; the debug value
        // stands in for the remote one and is cleared by the fixture.
        game->RemoteConfigUpdateHandler();
        EXPECT_TRUE(log.Contains("Interstitial delay set to `30` sec"));
        EXPECT_FLOAT_EQ(Kelmont::Ads::AdWrapper::DelayBetweenInterstitials(), 30.0f);
    }
    {
        // A value that is no integer counts as missing and changes nothing.
        Platform::ScopedLogCapture log;
        Kelmont::Ab::RemoteConfig::SetDebugValue("ad_delay", "soon");
        game->RemoteConfigUpdateHandler();
        EXPECT_TRUE(log.Contains("RemoteConfig key `ad_delay` is missed!"));
        // Still 30 from the block above, which shows that the delay is left as it was and not set
        // back to a default.
        EXPECT_FLOAT_EQ(Kelmont::Ads::AdWrapper::DelayBetweenInterstitials(), 30.0f);
    }
}

// Needs no boot: GameCompletion is static and only its log line is checked.
TEST(GameCompletion, MarksRoundHalvesToEven) {
    struct Case {
        int current, total;
        const char* line;
    };
    // The line has ten marks, filled by current / total * 10, while the percentage keeps its own
    // decimal. The two halves pin the rounding down together: rounding half up would fill 3 marks
    // for 1 of 4, and cutting off would fill 3 for 7 of 20.
    const Case cases[] = {{0, 10, "Game Ready: \u25CB\u25CB\u25CB\u25CB\u25CB\u25CB\u25CB\u25CB\u25CB\u25CB 0.0%"},
                          {1, 4, "Game Ready: \u25CF\u25CF\u25CB\u25CB\u25CB\u25CB\u25CB\u25CB\u25CB\u25CB 25.0%"},  // 2.5 -> 2
                          {7, 20, "Game Ready: \u25CF\u25CF\u25CF\u25CF\u25CB\u25CB\u25CB\u25CB\u25CB\u25CB 35.0%"}, // 3.5 -> 4
                          {3, 3, "Game Ready: \u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF 100.0%"}};
    for (const Case& c : cases) {
        Platform::ScopedLogCapture log;
        Game::GameCompletion(c.current, c.total);
        // On a failure the last captured line is printed next to the case; an empty log prints
        // nothing, as back() needs at least one entry.
        EXPECT_TRUE(log.Contains(c.line)) << c.current << "/" << c.total << ": "
                                          << (log.Entries().empty() ? "" : log.Entries().back().text);
    }
}

} // namespace
} // namespace Vexmire::Testing
