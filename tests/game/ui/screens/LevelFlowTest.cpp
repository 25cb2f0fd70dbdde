#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ads/AdWrapper.h"
#include "framework/core/KelEngine.h"
#include "game/core/feedback/LutEffectService.h"
#include "game/core/feedback/LutManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SaveBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameModeService.h"
#include "game/core/states/GameStateService.h"
#include "game/player/combat/Health.h"
#include "game/player/items/Inventory.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/BlurController.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/hud/IngameWideScreenController.h"
#include "game/ui/hud/TransitionController.h"
#include "game/ui/menus/lobby/LobbyController.h"
#include "game/ui/screens/ChapterFinalController.h"
#include "game/ui/screens/DebriefingController.h"
#include "game/ui/screens/HardModeDebriefingController.h"
#include "game/ui/screens/HardModeFinalController.h"
#include "game/ui/screens/HardModePauseController.h"
#include "game/ui/screens/PauseController.h"
#include "game/ui/screens/flow/FlowTrace.h"
#include "game/ui/screens/flow/LevelFlow.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/PostProcessing.h"
#include "platform/scene/SceneManager.h"
#include "tests/game/core/boot/BootFixture.h"

namespace Vexmire::Testing {
namespace {

using Steps = std::vector<std::string>;
using Kelmont::KelEngine;

template <class T>
T* InMenu() {
    return KelEngine::Get<Menu>()->Get<T>();
}

template <class T>
T* InService() {
    return KelEngine::Get<Service>()->Get<T>();
}

Steps operator+(Steps aFirst, const Steps& aSecond) {
    aFirst.insert(aFirst.end(), aSecond.begin(), aSecond.end());
    return aFirst;
}

// ---- The chains as told, in the trace's words

Steps FreezeLevelEnd(const std::string& aScreen) {
    return {"Stopwatch.Stop",   "Music.Pause", "GamepadCursor.Show", "FlyingThings.Hide", "Dialogue.Hide", "FlyingLabels.Hide",
            "Hud.Hide",         "HealthBars.Hide", "Sounds.UiOnly 0.5", "Touch.Hide", "Lut Tawnmere 1 0.25", "TimeScale 0",
            "State Debriefing", "Blur 0.75",   "Letterbox 0 0.4 0.25 InSine", "Cursor.Hand", "Show " + aScreen};
}

Steps FreezePause(const std::string& aScreen, bool aGamepad = true) {
    Steps steps = {"Hud.Hide",   "HealthBars.Hide",     "Stopwatch.Pause", "Music.Pause", "FlyingThings.Hide",
                   "Dialogue.Hide", "Sounds.UiOnly 0.5", "Touch.Hide",      "Lut Tawnmere 1 0.25", "TimeScale 0",
                   "State Pause",   "Blur 0.75",         "Letterbox 0 0.4 0.25 InSine"};
    if (aGamepad)
        steps.push_back("GamepadCursor.Show");
    return steps + Steps{"Cursor.Hand", "Show " + aScreen};
}

Steps Resume(const std::string& aScreen, bool aTouch = true, bool aGamepad = true) {
    Steps steps = {"Hide " + aScreen, "Stopwatch.Resume", "Lut.Animate 0 0.25"};
    if (aTouch)
        steps.push_back("Touch.Initialize");
    steps = steps + Steps{"FlyingThings.Show", "Dialogue.Show"};
    if (aGamepad)
        steps.push_back("GamepadCursor.Hide");
    return steps + Steps{"TimeScale 1",      "State Gameplay", "Blur.Hide",      "Letterbox 0.4 0 0.25 OutSine", "Lut MatrixGreen 0.2 0.5",
                         "Sounds.All 0.5", "Music.Resume",   "Hud.Show",       "HealthBars.Show",              "Touch.Show"};
}

// Handler of a button that hides its screen and the gamepad cursor before the gate.
Steps HideForGate(const std::string& aScreen, const std::string& aPlacement) {
    return {"Hide " + aScreen, "GamepadCursor.Hide", "Interstitial.NotReady " + aPlacement};
}

// Continue (classic or hard mode) and Restart into aScene, the level at preset index aIndex.
Steps Continue(const std::string& aScene, int aIndex, bool aHardMode, bool aRestart = false) {
    Steps steps;
    if (!aRestart)
        steps.push_back("State Loading");
    steps.push_back(aHardMode ? "Cover.Show 0" : "Cover.Show");
    if (aRestart)
        steps.push_back("Cursor.Hide");
    steps = steps + Steps{"Cover.Picture, Preloader",
                          "Letterbox.HideImmediately",
                          "Blur.Hide",
                          "TimeScale 1",
                          "Levels.UnloadCurrentAndLoad " + aScene,
                          "CameraFollow.Reset",
                          "Save.Load " + aScene + "_slot_0",
                          "SpawnPoint spawn_point",
                          "Save.Read",
                          "Track.SetCash 0",
                          "Cover.Preloader off, TapToStart on",
                          "Lut.Animate 0 0.25",
                          "Lut MatrixGreen 0.2 0.5",
                          "Cover.TapToStart off, Picture off",
                          aHardMode ? "Analytics.ProgressionLevelStarted hard_mode survival_" + std::to_string(aIndex - 10)
                                    : "Analytics.ProgressionLevelStarted chapter_1 level_" + std::to_string(aIndex + 1),
                          "Sounds.All 0.5",
                          "Cover.Hide",
                          "State Gameplay",
                          "Music.Resume",
                          "Hud.RegisterChallenges",
                          "Hud.Show",
                          "HealthBars.Show",
                          "FlyingThings.Show",
                          "Dialogue.Show",
                          "Touch.Show",
                          "Track.Reset",
                          "Stopwatch.Start"};
    if (aRestart)
        steps = steps + Steps{"Cursor.Show", "GamepadCursor.Show"};
    if (!aHardMode)
        steps = steps + Steps{"Hud.ShowStage " + std::to_string(aIndex + 1), "Hud.ShowChallenges 4"};
    return steps;
}

Steps LeaveToLobby(const std::string& aScreen, bool aChapterFinal = false) {
    Steps steps = {"Hide " + aScreen, aChapterFinal ? "Music.Stop" : "GamepadCursor.Hide", "Cover.Show", "Cursor.Hide"};
    if (aChapterFinal)
        steps.push_back("GamepadCursor.Hide");
    return steps + Steps{"Cover.Tip off, Picture, Preloader",
                         "Letterbox.HideImmediately",
                         "Blur.Hide",
                         "TimeScale 1",
                         "Levels.UnloadCurrentAndLoad Intro",
                         "CameraFollow.Reset",
                         "Cover.Preloader off, Picture off",
                         "Blur.Show",
                         "Lut Ombrin 1 0.5",
                         "Letterbox 0 0.4 0.25 InSine",
                         "Music.PlayMainTheme",
                         "Cover.Hide",
                         "State Lobby",
                         "Lobby.Show",
                         "Cursor.Show",
                         "GamepadCursor.Show"};
}

Steps SubScreen(const std::string& aScreen, const std::string& aSubScreen) { return {"Hide " + aScreen, aSubScreen + ".Show"}; }

// ---- The fixture: the game booted, Level_01 played from the lobby

class LevelFlowFixture : public BootFixture {
protected:
    // Boots and plays Level_01 (a developer's start: no prompt) in aMode.
    void Play(GameMode aMode = GameMode::Classic) {
        LoadBoot();
        ASSERT_TRUE(BootToLobby());
        InMenu<LobbyController>()->StartSceneHandler("Level_01");
        InService<GameModeService>()->Set(aMode);
        ASSERT_TRUE(_harness->StepUntil([] { return InService<GameStateService>()->State() == GameState::Gameplay; }, 900));
        _harness->Step(60); // past the stage banner
    }
    GameState State() const { return InService<GameStateService>()->State(); }
    // Steps aSeconds of (unscaled) time, answering the tap-to-start prompt half a second after it shows.
    void Run(float aSeconds) {
        int prompt = 0;
        const int frames = static_cast<int>(aSeconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            TransitionController* cover = InMenu<TransitionController>();
            prompt = cover->HasTapToStart() ? prompt + 1 : 0;
            if (prompt == 30)
                cover->IsTapped = true;
            _harness->Step();
        }
    }
    // Steps until aCondition holds (at most aSeconds), answering the prompt as `Run` does.
    bool RunUntil(const std::function<bool()>& aCondition, float aSeconds) {
        for (int i = 0; i < static_cast<int>(aSeconds * 60.0f); ++i) {
            if (aCondition())
                return true;
            Run(1.0f / 60.0f);
        }
        return aCondition();
    }
};

TEST_F(LevelFlowFixture, TheLevelEndFreezeRunsInOneFrameAndShowsTheScreenAQuarterSecondLater) {
    Play();
    auto* debriefing = InMenu<DebriefingController>();
    FlowTrace::Start();
    debriefing->NextLevel("Level_02");
    Steps oneFrame = Steps{"Remember Level_02"} + FreezeLevelEnd("DebriefingController");
    oneFrame.resize(oneFrame.size() - 2); // the hand cursor and the screen come later
    EXPECT_EQ(FlowTrace::Steps(), oneFrame);
    EXPECT_EQ(oneFrame.size(), 16u) << "step 1 and the 15 calls of steps 2 to 12";
    EXPECT_EQ(State(), GameState::Debriefing);
    InMenu<CursorController>()->SetCursor(CursorId::SimpleAim);
    _harness->Step(14); // 0.233 s
    EXPECT_FALSE(debriefing->IsVisible());
    EXPECT_EQ(InMenu<CursorController>()->Current(), CursorId::SimpleAim);
    _harness->Step(2); // 0.267 s
    EXPECT_TRUE(debriefing->IsVisible());
    EXPECT_EQ(InMenu<CursorController>()->Current(), CursorId::Hand);
    EXPECT_EQ(FlowTrace::Steps(), Steps{"Remember Level_02"} + FreezeLevelEnd("DebriefingController"));
    EXPECT_EQ(InService<LutEffectService>()->Current(), LutId::Tawnmere);
    EXPECT_FLOAT_EQ(Game::Current()->lutManager.Get()->PostProcessing()->lookupAmount, 1.0f);
    EXPECT_GT(Platform::Time::TimeScale(), 0.0f) << "still falling";
    _harness->Step(16); // 0.533 s
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_EQ(State(), GameState::Debriefing);
}

} // namespace
} // namespace Vexmire::Testing
