/*
 * Plays the booted game through its level-end, pause, resume, restart, next-level and lobby chains
 * and checks them in two ways. Some tests watch the outcome: state, timing in frames, restored
 * kit, cursors, time scale. The table-driven test compares the steps recorded by FlowTrace with
 * lists put together by the helper functions, one row for each button or exit that starts a chain.
 * Both begin with Play, which boots and waits for gameplay; recording starts only afterwards, so
 * boot steps stay out. The harness runs 60 frames a second, and the tap-to-start prompt has to be
 * answered before a level goes on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <type_traits>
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
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/core/data/ThingPreset.h"
#include "game/progress/TrackService.h"
#include "game/ui/base/UIButtonTrigger.h"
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
#include "platform/camera2d/CameraFollow2D.h"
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

// Looks the controller up on each call, so the lambdas in the static table below hold no pointer
// from one boot of the game to the next.
template <class T>
T* InMenu() {
    return KelEngine::Get<Menu>()->Get<T>();
}

template <class T>
T* InService() {
    return KelEngine::Get<Service>()->Get<T>();
}

// Takes the left list by value and appends to that copy, which lets chains be built from
// temporaries. Steps is only an alias of a std::vector, so the operator is found because its
// callers are in this namespace, not through the argument types.
Steps operator+(Steps aFirst, const Steps& aSecond) {
    aFirst.insert(aFirst.end(), aSecond.begin(), aSecond.end());
    return aFirst;
}

// ---- The chains as told, in the trace's words

Steps FreezeLevelEnd(const std::string& aScreen) {
    // Seventeen steps. All but the last two run in the frame of the call; the hand cursor and the
    // screen follow a quarter of a second later. The stopwatch is stopped here, where a pause only
    // suspends it. The texts are compared literally, so a changed number or ease in the chain has
    // to be changed here too.
    return {"Stopwatch.Stop",      "Music.Pause",    "GamepadCursor.Show", "FlyingThings.Hide", "Dialogue.Hide",
            "FlyingLabels.Hide",   "Hud.Hide",       "HealthBars.Hide",    "Sounds.UiOnly 0.5", "Touch.Hide",
            "Lut Tawnmere 1 0.25", "TimeScale 0",    "State Debriefing",   "Blur 0.75",         "Letterbox 0 0.4 0.25 InSine",
            "Cursor.Hand",         "Show " + aScreen};
}

// Differs from the level end in more than the screen: the HUD goes first, the stopwatch can be
// resumed, the flying labels are not touched, and the gamepad cursor comes after the letterbox and
// can be left out.
Steps FreezePause(const std::string& aScreen, bool aGamepad = true) {
    Steps steps = {"Hud.Hide",
                   "HealthBars.Hide",
                   "Stopwatch.Pause",
                   "Music.Pause",
                   "FlyingThings.Hide",
                   "Dialogue.Hide",
                   "Sounds.UiOnly 0.5",
                   "Touch.Hide",
                   "Lut Tawnmere 1 0.25",
                   "TimeScale 0",
                   "State Pause",
                   "Blur 0.75",
                   "Letterbox 0 0.4 0.25 InSine"};
    if (aGamepad)
        steps.push_back("GamepadCursor.Show");
    return steps + Steps{"Cursor.Hand", "Show " + aScreen};
}

// Undoes a pause freeze. The two flags drop the touch and gamepad steps for a caller that switches
// them off in its record; the other steps keep their order. The letterbox values are those of the
// freeze turned round, 0.4 to 0 in place of 0 to 0.4.
Steps Resume(const std::string& aScreen, bool aTouch = true, bool aGamepad = true) {
    Steps steps = {"Hide " + aScreen, "Stopwatch.Resume", "Lut.Animate 0 0.25"};
    if (aTouch)
        steps.push_back("Touch.Initialize");
    steps = steps + Steps{"FlyingThings.Show", "Dialogue.Show"};
    if (aGamepad)
        steps.push_back("GamepadCursor.Hide");
    // The time scale and the state come back before the HUD, health bars and touch controls are
    // shown, so those reappear in a game that is already in Gameplay.
    return steps + Steps{"TimeScale 1",
                         "State Gameplay",
                         "Blur.Hide",
                         "Letterbox 0.4 0 0.25 OutSine",
                         "Lut MatrixGreen 0.2 0.5",
                         "Sounds.All 0.5",
                         "Music.Resume",
                         "Hud.Show",
                         "HealthBars.Show",
                         "Touch.Show"};
}

// Handler of a button that hides its screen and the gamepad cursor before the gate.
Steps HideForGate(const std::string& aScreen, const std::string& aPlacement) {
    // The gate's step reads NotReady because the table test hides interstitials; the chain then
    // goes on at once. The placement is copied into the trace letter by letter, so its spelling
    // here must be the one the handler passes.
    return {"Hide " + aScreen, "GamepadCursor.Hide", "Interstitial.NotReady " + aPlacement};
}

// Continue (classic or hard mode) and Restart into aScene, the level at preset index aIndex.
Steps Continue(const std::string& aScene, int aIndex, bool aHardMode, bool aRestart = false) {
    // The index is the level's place in the preset, counted from 0. Classic names add 1, so index
    // 1 gives level_2 and stage 2. Hard-mode names subtract 10, so the same index gives
    // survival_-9, which is what the hard-mode row expects.
    Steps steps;
    // A restart never enters Loading: the state it began in stays until State Gameplay, near the
    // end of the chain.
    if (!aRestart)
        steps.push_back("State Loading");
    steps.push_back(aHardMode ? "Cover.Show 0" : "Cover.Show");
    if (aRestart)
        steps.push_back("Cursor.Hide");
    // Everything from the picture to the prompt happens under the cover. The old level is unloaded
    // before the save of the new one is loaded and read, and the save's name is the scene's name
    // with _slot_0 added. The level start is reported, and the stopwatch run, only after the tap.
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
    // A restart hid the cursor on its way in, so it brings it back here, along with the gamepad
    // cursor.
    if (aRestart)
        steps = steps + Steps{"Cursor.Show", "GamepadCursor.Show"};
    // Hard mode ends without these two: it has no stage banner and no challenge bar.
    if (!aHardMode)
        steps = steps + Steps{"Hud.ShowStage " + std::to_string(aIndex + 1), "Hud.ShowChallenges 4"};
    return steps;
}

// The usual start is the screen's Hide, GamepadCursor.Hide, Cover.Show, Cursor.Hide. The chapter
// final stops the music in second place and hides the gamepad cursor last instead.
Steps LeaveToLobby(const std::string& aScreen, bool aChapterFinal = false, bool aHidesScreen = true) {
    Steps steps = {aChapterFinal ? "Music.Stop" : "GamepadCursor.Hide", "Cover.Show", "Cursor.Hide"};
    // Inserted at the front because hiding the screen comes before all other steps. It is left out
    // for the refused hard-mode Continue, whose chain goes to the lobby without a Hide step.
    if (aHidesScreen)
        steps.insert(steps.begin(), "Hide " + aScreen);
    if (aChapterFinal)
        steps.push_back("GamepadCursor.Hide");
    // The level's blur and letterbox are cleared under the cover, then set anew for the lobby
    // before the cover lifts. The state becomes Lobby before the lobby and the cursors are shown,
    // so a test that waits for the state has to run on a little to see them.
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

// Just two steps: opening a sub-screen neither resumes nor freezes anything, so the game stays as
// the parent screen left it.
Steps SubScreen(const std::string& aScreen, const std::string& aSubScreen) { return {"Hide " + aScreen, aSubScreen + ".Show"}; }

// ---- The fixture: the game booted, Level_01 played from the lobby

class LevelFlowFixture : public BootFixture {
protected:
    // Boots and plays Level_01 (a developer's start: no prompt) in aMode.
    void Play(GameMode aMode = GameMode::Classic) {
        // A failed ASSERT returns from this function only, not from the test that called it; the
        // table test therefore wraps its preparation in ASSERT_NO_FATAL_FAILURE.
        LoadBoot();
        ASSERT_TRUE(BootToLobby());
        InMenu<LobbyController>()->StartSceneHandler("Level_01");
        // Set after the start request and before the first step, so the mode is in place while the
        // level loads. The wait that follows allows 900 frames, 15 s.
        InService<GameModeService>()->Set(aMode);
        ASSERT_TRUE(_harness->StepUntil([] { return InService<GameStateService>()->State() == GameState::Gameplay; }, 900));
        _harness->Step(60); // past the stage banner
    }
    GameState State() const { return InService<GameStateService>()->State(); }
    // Steps aSeconds of (unscaled) time, answering the tap-to-start prompt half a second after it shows.
    void Run(float aSeconds) {
        // Counts the frames in a row for which the prompt has been up; a frame without it sets the
        // count back to 0. The count is local, so a prompt is answered only if it stays up for 30
        // frames within one call.
        int prompt = 0;
        // Adding 0.5 rounds to the nearest frame: 1 s gives 60, and 1/60 s gives 1 even if the
        // product comes out just below 1.
        const int frames = static_cast<int>(aSeconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            TransitionController* cover = InMenu<TransitionController>();
            prompt = cover->HasTapToStart() ? prompt + 1 : 0;
            // Equality, not at least, so that one prompt gets one tap however long it takes to go
            // away.
            if (prompt == 30)
                cover->IsTapped = true;
            _harness->Step();
        }
    }
    // The frames stepped until aCondition holds (at most 600).
    int FramesUntil(const std::function<bool()>& aCondition) {
        // Returns 0 when the condition already holds. A condition that never comes true returns
        // 600, which the callers' upper bounds then reject.
        int frames = 0;
        while (!aCondition() && frames < 600) {
            _harness->Step();
            ++frames;
        }
        return frames;
    }
    // Steps until aCondition holds (at most aSeconds), answering the prompt as `Run` does.
    bool RunUntil(const std::function<bool()>& aCondition, float aSeconds) {
        // The condition is tested before each frame and once more after the last, so a change made
        // by the final frame still counts.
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
    // Recording begins after Play, so the trace holds nothing of the boot and the level start.
    FlowTrace::Start();
    debriefing->NextLevel("Level_02");
    Steps oneFrame = Steps{"Remember Level_02"} + FreezeLevelEnd("DebriefingController");
    // 1 + 17 steps less the two delayed ones leaves the 16 expected in this frame.
    oneFrame.resize(oneFrame.size() - 2); // the hand cursor and the screen come later
    EXPECT_EQ(FlowTrace::Steps(), oneFrame);
    EXPECT_EQ(oneFrame.size(), 16u) << "step 1 and the 15 calls of steps 2 to 12";
    EXPECT_EQ(State(), GameState::Debriefing);
    // Puts up another cursor on purpose: if it becomes Hand later, the chain's delayed step did
    // it.
    InMenu<CursorController>()->SetCursor(CursorId::SimpleAim);
    // The delay is 0.25 s, 15 frames, so the checks after 14 and 16 frames lie on either side of
    // it.
    _harness->Step(14); // 0.233 s
    EXPECT_FALSE(debriefing->IsVisible());
    EXPECT_EQ(InMenu<CursorController>()->Current(), CursorId::SimpleAim);
    _harness->Step(2); // 0.267 s
    EXPECT_TRUE(debriefing->IsVisible());
    EXPECT_EQ(InMenu<CursorController>()->Current(), CursorId::Hand);
    EXPECT_EQ(FlowTrace::Steps(), Steps{"Remember Level_02"} + FreezeLevelEnd("DebriefingController"));
    EXPECT_EQ(InService<LutEffectService>()->Current(), LutId::Tawnmere);
    EXPECT_FLOAT_EQ(Game::Current()->lutManager.Get()->PostProcessing()->lookupAmount, 1.0f);
    // The step TimeScale 0 records the start of a fall, not its end; 32 frames after the call the
    // scale has reached 0.
    EXPECT_GT(Platform::Time::TimeScale(), 0.0f) << "still falling";
    _harness->Step(16); // 0.533 s
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_EQ(State(), GameState::Debriefing);
}

// ---- The chains' outcomes

// Continue after an exit: the kit the exit saved for the next scene (here 2 of 5 hearts, 7 gold and
// a knife in the first slot) is the hero's, the run holds its money; Loading until play, which
// comes 0.75 s after the tap; the stage banner 0.5 s after the HUD, the challenge bar 4 s later.
TEST_F(LevelFlowFixture, ContinueRestoresTheSavedKitAndPlaysThreeQuartersOfASecondAfterTheTap) {
    Play();
    // Writes the save straight into the preferences, under the name the chain loads for Level_02.
    // The values differ from a fresh hero's, so finding them later shows that the save was read:
    // health 2 of 5, seven coins, one knife.
    Platform::Prefs::SetString(
        "Level_02_slot_0",
        R"({"version": 1, "scene_name": "Level_02", "spawn_point": "spawn_point", "inventory": {"count": 2, )"
        R"("item_0": {"preset": "knife_01", "magazine": 0, "quantity": 1}, "item_1": {"preset": "coin_gold", "magazine": 0, "quantity": 7}}, )"
        R"("equipment": {"avail_slots": 2, "current_slot": "Weapon1", "slots": ["knife_01", "", "", "", "", "", "", ""]}, )"
        R"("health": {"value": 2, "total": 5}})");
    auto* debriefing = InMenu<DebriefingController>();
    debriefing->NextLevel("Level_02");
    Run(1.0f);
    // With interstitials hidden the gate lets the handler through in the same call, which is why
    // the state can be checked on the next line without a step.
    Kelmont::Ads::AdWrapper::Current()->hideInterstitial = true;
    debriefing->ContinueHandler(nullptr);
    EXPECT_EQ(State(), GameState::Loading);
    auto* cover = InMenu<TransitionController>();
    const auto* levels = Game::Current()->levelManager.Get();
    ASSERT_TRUE(_harness->StepUntil([&] { return cover->HasTapToStart(); }, 600));
    EXPECT_EQ(levels->LastScene(), "Level_02");
    const auto players = KelEngine::GetNodes<PlayerNode>();
    ASSERT_GT(players->Count(), 0u);
    const PlayerNode* hero = (*players)[0];
    EXPECT_FLOAT_EQ(hero->Health->Value(), 2.0f);
    EXPECT_FLOAT_EQ(hero->Health->Total(), 5.0f);
    EXPECT_EQ(hero->Inventory->GetQuantityBy(ThingKind::Money), 7);
    ASSERT_NE(hero->Equipment->GetThingPreset(EquipSlotKind::Weapon1), nullptr);
    EXPECT_EQ(hero->Equipment->GetThingPreset(EquipSlotKind::Weapon1)->GetName(), "knife_01");
    // The coins arrive with the saved inventory. Counted as collected, they would make this 7 at
    // the start of the level.
    EXPECT_EQ(InService<TrackService>()->MoneyCollected(), 0) << "the kit's money is held, not collected";
    EXPECT_EQ(State(), GameState::Loading) << "until the tap";
    // Starts the record again at the tap, so the search for the stage step below looks only at
    // what follows it.
    FlowTrace::Start();
    cover->IsTapped = true;
    // 0.75 s is 45 frames. The upper bound of 50 leaves room for the chain, which spends single
    // frames on the tap and on its steps.
    const int toPlay = FramesUntil([&] { return State() == GameState::Gameplay; });
    EXPECT_GE(toPlay, 45) << "0.75 s after the tap";
    EXPECT_LE(toPlay, 50) << "a frame for the tap and for each step of the chain";
    EXPECT_EQ(InService<TrackService>()->MoneyCollected(), 0);
    auto* hud = InMenu<IngameController>();
    // Each wait from here on starts where the last one ended, so the frame counts are gaps between
    // events and not times since the tap.
    const int toHud = FramesUntil([&] { return hud->IsVisible(); });
    EXPECT_GE(toHud, 44) << "the HUD 0.75 s after play";
    EXPECT_LE(toHud, 48);
    // The bar may have been shown already in Level_01, so the test waits for the count to rise
    // above this value.
    const int shows = hud->ChallengeBarShows();
    const auto staged = [] {
        return std::find(FlowTrace::Steps().begin(), FlowTrace::Steps().end(), "Hud.ShowStage 2") != FlowTrace::Steps().end();
    };
    // 0.5 s is 30 frames and the 4 s before the bar are 240; each bound allows one frame either
    // way.
    const int toStage = FramesUntil(staged);
    EXPECT_GE(toStage, 29) << "the stage banner 0.5 s after the HUD";
    EXPECT_LE(toStage, 31);
    const int toBar = FramesUntil([&] { return hud->ChallengeBarShows() > shows; });
    EXPECT_GE(toBar, 239) << "the challenge bar 4 s after the banner";
    EXPECT_LE(toBar, 241);
}

// Restart from the pause screen: the state stays Pause under the cover and at the prompt, until
// 0.75 s after the tap; the level is the one being played, from its own start save.
TEST_F(LevelFlowFixture, RestartKeepsThePauseStateUntilThreeQuartersOfASecondAfterTheTap) {
    Play();
    InMenu<IngameController>()->PauseHandler();
    Run(1.0f);
    Kelmont::Ads::AdWrapper::Current()->hideInterstitial = true;
    InMenu<PauseController>()->RestartHandler(nullptr);
    auto* cover = InMenu<TransitionController>();
    // Looks at the state in every frame up to the prompt, since a short spell in Loading would be
    // missed by a check at the end.
    for (int i = 0; i < 600 && !cover->HasTapToStart(); ++i) {
        _harness->Step();
        ASSERT_EQ(State(), GameState::Pause) << "frame " << i;
    }
    EXPECT_EQ(Game::Current()->levelManager.Get()->LastScene(), "Level_01");
    cover->IsTapped = true;
    // Stops at any state other than Pause, so the next line shows that Gameplay is the first one
    // after it, with no Loading between.
    const int toPlay = FramesUntil([&] { return State() != GameState::Pause; });
    EXPECT_EQ(State(), GameState::Gameplay);
    EXPECT_GE(toPlay, 45) << "0.75 s after the tap";
    EXPECT_LE(toPlay, 50) << "a frame for the tap and for each step of the chain";
}

// With an interstitial ready, Continue waits for it to close before the state leaves Debriefing.
TEST_F(LevelFlowFixture, ContinueWaitsForAReadyInterstitialToClose) {
    Play();
    auto* debriefing = InMenu<DebriefingController>();
    debriefing->NextLevel("Level_02");
    Run(1.0f);
    // This test needs a real interstitial, so it leaves hideInterstitial alone and turns off the
    // delay between two of them.
    Kelmont::Ads::AdWrapper::SetUseDelayBetweenInterstitials(false);
    Kelmont::Ads::IAdInterstitial* interstitial = Kelmont::Ads::AdWrapper::Interstitial();
    ASSERT_NE(interstitial, nullptr);
    ASSERT_TRUE(_harness->StepUntil([&] { return interstitial->IsReady(); }, 120));
    // Has to exist before the handler runs, because the message is logged during that call.
    Platform::ScopedLogCapture log;
    debriefing->ContinueHandler(nullptr);
    EXPECT_TRUE(log.Contains("Show on `debriefeing_continue` place."));
    _harness->Step(30);
    EXPECT_TRUE(interstitial->IsOpened());
    EXPECT_EQ(State(), GameState::Debriefing) << "Continue waits for the advertisement";
    // The test does not close the advertisement itself; it gives it up to 1200 frames, 20 s, to
    // end and release the chain.
    ASSERT_TRUE(_harness->StepUntil([&] { return State() == GameState::Loading; }, 1200));
    EXPECT_FALSE(interstitial->IsOpened());
}

// Leave to lobby ends with the lobby shown, the main theme playing, both cursors shown, the lobby's
// look at 1, the blur at 0.25 and the letterbox at 0.4.
TEST_F(LevelFlowFixture, LeavingForTheLobbyEndsWithTheLobbysLookAndBothCursors) {
    Play();
    InMenu<IngameController>()->PauseHandler();
    Run(1.0f);
    InMenu<PauseController>()->RetreatHandler(nullptr);
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::Lobby; }, 10.0f));
    // The state turns to Lobby before the last steps of the chain, so one more second lets the
    // lobby and the cursors appear and the tweens end.
    Run(1.0f);
    EXPECT_EQ(Game::Current()->levelManager.Get()->LastScene(), "Intro");
    EXPECT_TRUE(InMenu<LobbyController>()->View()->Active());
    EXPECT_TRUE(Game::Current()->musicPlayer.Get()->IsPlaying());
    EXPECT_TRUE(InMenu<CursorController>()->IsVisible());
    EXPECT_TRUE(InMenu<GamepadController>()->IsVisible());
    EXPECT_EQ(InService<LutEffectService>()->Current(), LutId::Ombrin);
    EXPECT_FLOAT_EQ(Game::Current()->lutManager.Get()->PostProcessing()->lookupAmount, 1.0f);
    EXPECT_FLOAT_EQ(InMenu<BlurController>()->Amount(), 0.25f);
    // Size is the open part of the picture, so a letterbox of 0.4 leaves 0.6.
    EXPECT_NEAR(1.0f - InMenu<IngameWideScreenController>()->Size(), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(InMenu<TransitionController>()->IsCovered());
    EXPECT_FLOAT_EQ(Game::Current()->cameraFollow.Get()->startSize, 0.0f);
}

// The stopwatch read at a level end leaves out the time spent in the pause screen.
TEST_F(LevelFlowFixture, TheStopwatchAtTheLevelEndExcludesTheTimeSpentPaused) {
    Play();
    const auto& timer = InService<TrackService>()->Timer();
    const float before = timer.RawTime();
    Run(1.0f);
    InMenu<IngameController>()->PauseHandler();
    Run(3.0f);
    InMenu<PauseController>()->CloseHandler(nullptr);
    Run(2.0f);
    InMenu<DebriefingController>()->NextLevel("Level_02");
    Run(1.0f);
    // 3 s of play (1 s, about 0.5 s while the time scale fell and rose, and 2 s) and nothing of the pause.
    EXPECT_FALSE(timer.IsStarted());
    // Had the pause been counted, the difference would be above 6 s, far beyond the upper bound;
    // the lower bound catches a stopwatch that did not go on after the resume.
    EXPECT_GT(timer.RawTime() - before, 2.5f);
    EXPECT_LT(timer.RawTime() - before, 3.6f) << "the 3 s paused are not counted";
}

// The hard-mode level change: from play to a closed letterbox, then the cover and the next level,
// without its screen ever showing and without leaving Gameplay before Continue.
TEST_F(LevelFlowFixture, TheHardModeLevelChangeClosesTheLetterboxAndShowsNoSummary) {
    Play(GameMode::HardMode);
    Kelmont::Ads::AdWrapper::Current()->hideInterstitial = true;
    auto* screen = InMenu<HardModeDebriefingController>();
    auto* bars = InMenu<IngameWideScreenController>();
    auto* cover = InMenu<TransitionController>();
    screen->NextLevel("Level_02");
    EXPECT_EQ(State(), GameState::Gameplay);
    // Ten frames are 0.167 s, within the 0.25 s the letterbox takes to close, so the cover must
    // not be up yet.
    _harness->Step(10);
    EXPECT_FALSE(cover->IsCovered());
    EXPECT_EQ(State(), GameState::Gameplay);
    bool letterboxClosedFirst = false;
    for (int i = 0; i < 600 && !cover->HasTapToStart(); ++i) {
        EXPECT_FALSE(screen->IsVisible()) << "no summary screen";
        // Size is 1 less the letterbox, so a value near 0 means the bars have met. A filter that
        // is already off is accepted too.
        if (cover->IsCovered() && !letterboxClosedFirst)
            letterboxClosedFirst = bars->Size() < 1e-4f || !bars->IsFilterEnabled();
        _harness->Step();
    }
    EXPECT_TRUE(letterboxClosedFirst);
    EXPECT_EQ(Game::Current()->levelManager.Get()->LastScene(), "Level_02");
    cover->IsTapped = true;
    EXPECT_TRUE(RunUntil([&] { return State() == GameState::Gameplay; }, 2.0f));
    EXPECT_FALSE(screen->IsVisible());
}

// The advertisement pause of the revive screens: the engine's time scale is 0 and the music paused
// until the advertisement closes, then both come back and the screen's next step runs.
TEST_F(LevelFlowFixture, AnAdvertisementPauseHoldsTheTimeScaleAtZeroUntilTheAdvertisementCloses) {
    Play();
    std::function<void()> close;
    bool next = false;
    // The first function stands in for the advertisement: it receives the callback to run on
    // closing and keeps it, so the test decides when the advertisement ends.
    LevelFlow::AdvertisementPause([&](std::function<void()> aClosed) { close = std::move(aClosed); }, [&] { next = true; });
    // Read without a step: this pause sets the scale at once, unlike the level end, where it falls
    // over several frames.
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Game::Current()->musicPlayer.Get()->IsPaused() || !Game::Current()->musicPlayer.Get()->IsPlaying());
    _harness->Step(30);
    EXPECT_FALSE(next);
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(close);
    close();
    // No step after close(): the time scale and the follow-up are both restored within that call.
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(next);
}

// ---- Every user of the chains: its trigger, and the chain as told with that user's differences

enum class Start { Playing, PlayingHardMode, Debriefing, ChapterFinal, HardModeFinal, HardModeDebriefing, Paused, HardModePaused };

// One table entry. The setup is brought about before recording starts, then the trigger runs, then
// the seconds pass. These must cover the whole chain with its prompt: a row that ends too early
// lacks its last steps and fails. That is why the rows that load a level have 7 s and those that
// only open a sub-screen have 1 s.
struct UserRow {
    const char* name;
    Start setup;
    std::function<void()> trigger;
    Steps expected;
    float seconds; // run after the trigger
};

// The handler's class is taken from the controller argument and not deduced a second time, so a
// handler inherited from a base class converts without a cast. The handlers are called with a null
// button.
void Tap(auto* aController, void (std::remove_pointer_t<decltype(aController)>::*aHandler)(UIButtonTrigger*)) {
    (aController->*aHandler)(nullptr);
}

// Built on first use, which is while the tests are being registered and before any game is booted.
// An entry may therefore hold constants and lambdas, but must look up controllers only when its
// trigger runs.
const std::vector<UserRow>& Rows() {
    // Continue rows expect Level_02 at index 1, the scene named by NextLevel; Restart rows expect
    // Level_01 at index 0, the one Play started. The hard-mode exit has the freeze and the level
    // change in one row, since no button comes between them.
    static const std::vector<UserRow> rows = {
        {"debriefing: the classic exit", Start::Playing, [] { InMenu<DebriefingController>()->NextLevel("Level_02"); },
         Steps{"Remember Level_02"} + FreezeLevelEnd("DebriefingController"), 1.0f},
        {"debriefing: Continue", Start::Debriefing, [] { Tap(InMenu<DebriefingController>(), &DebriefingController::ContinueHandler); },
         HideForGate("DebriefingController", "debriefeing_continue") + Continue("Level_02", 1, false), 7.0f},
        {"debriefing: Restart", Start::Debriefing, [] { Tap(InMenu<DebriefingController>(), &DebriefingController::RestartHandler); },
         HideForGate("DebriefingController", "debriefing_restart") + Continue("Level_01", 0, false, true), 7.0f},
        {"debriefing: Exit", Start::Debriefing, [] { Tap(InMenu<DebriefingController>(), &DebriefingController::ToMenuHandler); },
         LeaveToLobby("DebriefingController"), 4.0f},
        {"debriefing: Settings", Start::Debriefing, [] { Tap(InMenu<DebriefingController>(), &DebriefingController::SettingsHandler); },
         SubScreen("DebriefingController", "Settings"), 1.0f},
        {"debriefing: Achievements", Start::Debriefing,
         [] { Tap(InMenu<DebriefingController>(), &DebriefingController::AchievementsHandler); },
         SubScreen("DebriefingController", "Achievements"), 1.0f},
        {"chapter final: the chapter's last exit", Start::Playing, [] { InMenu<ChapterFinalController>()->Complete(); },
         FreezeLevelEnd("ChapterFinalController"), 1.0f},
        {"chapter final: Exit", Start::ChapterFinal, [] { Tap(InMenu<ChapterFinalController>(), &ChapterFinalController::ToMenuHandler); },
         LeaveToLobby("ChapterFinalController", true), 4.0f},
        {"hard-mode debriefing: the exit", Start::PlayingHardMode, [] { InMenu<HardModeDebriefingController>()->NextLevel("Level_02"); },
         Steps{"Remember Level_02", "Stopwatch.Stop", "Music.Pause", "FlyingThings.Hide", "Dialogue.Hide", "FlyingLabels.Hide", "Hud.Hide",
               "HealthBars.Hide", "Sounds.UiOnly 0.5", "Touch.Hide", "Lut Tawnmere 1 0.25", "TimeScale 0", "Letterbox 0 1 0.25 InSine",
               "Interstitial.NotReady debriefeing_continue"} +
             Continue("Level_02", 1, true),
         7.0f},
        // Continue before any exit named the next scene: the start is refused and the screen leaves
        // for the lobby instead of waiting under the cover for ever.
        {"hard-mode debriefing: Continue without a next scene", Start::HardModeDebriefing,
         [] { Tap(InMenu<HardModeDebriefingController>(), &HardModeDebriefingController::ContinueHandler); },
         Steps{"Interstitial.NotReady debriefeing_continue", "State Loading"} + LeaveToLobby("HardModeDebriefingController", false, false),
         4.0f},
        {"hard-mode debriefing: Quit", Start::HardModeDebriefing,
         [] { Tap(InMenu<HardModeDebriefingController>(), &HardModeDebriefingController::QuitHandler); },
         LeaveToLobby("HardModeDebriefingController"), 4.0f},
        {"hard-mode debriefing: Settings", Start::HardModeDebriefing,
         [] { Tap(InMenu<HardModeDebriefingController>(), &HardModeDebriefingController::SettingsHandler); },
         SubScreen("HardModeDebriefingController", "Settings"), 1.0f},
        {"hard-mode debriefing: Achievements", Start::HardModeDebriefing,
         [] { Tap(InMenu<HardModeDebriefingController>(), &HardModeDebriefingController::AchievementsHandler); },
         SubScreen("HardModeDebriefingController", "Achievements"), 1.0f},
        {"hard-mode final: the run's last exit", Start::PlayingHardMode, [] { InMenu<HardModeFinalController>()->Complete(); },
         FreezeLevelEnd("HardModeFinalController"), 1.0f},
        {"hard-mode final: continue", Start::HardModeFinal,
         [] { Tap(InMenu<HardModeFinalController>(), &HardModeFinalController::ContinueHandler); }, LeaveToLobby("HardModeFinalController"),
         4.0f},
        {"HUD: the pause action, classic", Start::Playing, [] { InMenu<IngameController>()->PauseHandler(); },
         FreezePause("PauseController"), 1.0f},
        {"HUD: the pause action, hard mode", Start::PlayingHardMode, [] { InMenu<IngameController>()->PauseHandler(); },
         FreezePause("HardModePauseController"), 1.0f},
        {"pause: Close", Start::Paused, [] { Tap(InMenu<PauseController>(), &PauseController::CloseHandler); }, Resume("PauseController"),
         1.0f},
        {"pause: Restart", Start::Paused, [] { Tap(InMenu<PauseController>(), &PauseController::RestartHandler); },
         HideForGate("PauseController", "pause_restart") + Continue("Level_01", 0, false, true), 7.0f},
        {"pause: Retreat", Start::Paused, [] { Tap(InMenu<PauseController>(), &PauseController::RetreatHandler); },
         LeaveToLobby("PauseController"), 4.0f},
        {"pause: Settings", Start::Paused, [] { Tap(InMenu<PauseController>(), &PauseController::SettingsHandler); },
         SubScreen("PauseController", "Settings"), 1.0f},
        {"pause: Achievements", Start::Paused, [] { Tap(InMenu<PauseController>(), &PauseController::AchievementsHandler); },
         SubScreen("PauseController", "Achievements"), 1.0f},
        {"hard-mode pause: Close", Start::HardModePaused,
         [] { Tap(InMenu<HardModePauseController>(), &HardModePauseController::CloseHandler); }, Resume("HardModePauseController"), 1.0f},
        {"hard-mode pause: Retreat", Start::HardModePaused,
         [] { Tap(InMenu<HardModePauseController>(), &HardModePauseController::RetreatHandler); }, LeaveToLobby("HardModePauseController"),
         4.0f},
        {"hard-mode pause: Settings", Start::HardModePaused,
         [] { Tap(InMenu<HardModePauseController>(), &HardModePauseController::SettingsHandler); },
         SubScreen("HardModePauseController", "Settings"), 1.0f},
        {"hard-mode pause: Achievements", Start::HardModePaused,
         [] { Tap(InMenu<HardModePauseController>(), &HardModePauseController::AchievementsHandler); },
         SubScreen("HardModePauseController", "Achievements"), 1.0f},
        {"reward screen: its freeze and resume", Start::Playing,
         [] {
             // These three switches correspond to the false flags passed to FreezePause and Resume
             // in the expected list. The sender gives the name that appears in the trace's Show
             // and Hide steps.
             LevelFlowRecord record;
             record.sender = "RewardScreen";
             record.freezeShowsGamepadCursor = false;
             record.resumeInitializesTouch = false;
             record.resumeHidesGamepadCursor = false;
             // Captured by value: the function runs a quarter of a second after the trigger has
             // returned, when the local record is gone. The copy is taken before the assignment,
             // so it does not contain this function.
             record.showScreen = [record] {
                 LevelFlowRecord resume = record;
                 resume.showScreen = nullptr;
                 // An empty function is enough, as there is no real screen to hide; the Hide step
                 // is still expected in the trace.
                 resume.hideScreen = [] {};
                 // Resumes from inside the show callback, so the expected list is simply the
                 // freeze followed by the resume, in one run of 1.5 s.
                 LevelFlow::Resume(resume);
             };
             LevelFlow::FreezePause(record);
         },
         FreezePause("RewardScreen", false) + Resume("RewardScreen", false, false), 1.5f},
    };
    return rows;
}

// The parameter is an index into Rows() and not a row, so the lambdas in the table need not be
// copied into the test's parameter.
class LevelFlowUsers : public LevelFlowFixture, public ::testing::WithParamInterface<size_t> {
protected:
    void Prepare(Start aSetup) {
        // The mode has to be known before Play. A new hard-mode setup must be added to this
        // condition, or its level would be played in classic mode.
        const bool hardMode = aSetup == Start::PlayingHardMode || aSetup == Start::HardModeFinal || aSetup == Start::HardModeDebriefing ||
                              aSetup == Start::HardModePaused;
        Play(hardMode ? GameMode::HardMode : GameMode::Classic);
        switch (aSetup) {
        case Start::Debriefing: InMenu<DebriefingController>()->NextLevel("Level_02"); break;
        case Start::ChapterFinal: InMenu<ChapterFinalController>()->Complete(); break;
        case Start::HardModeFinal: InMenu<HardModeFinalController>()->Complete(); break;
        case Start::HardModeDebriefing:
            // The screen's buttons answer once it shows (the summary of a later form).
            InMenu<HardModeDebriefingController>()->Show();
            break;
        case Start::Paused:
        // Both pauses use the same handler; the mode chosen above decides which of the two pause
        // screens opens.
        case Start::HardModePaused: InMenu<IngameController>()->PauseHandler(); break;
        default: break;
        }
        // Lasts well beyond the quarter second after which a screen shows, so the buttons can be
        // used and no late step of the preparation falls into the recording.
        Run(1.0f);
    }
};

TEST_P(LevelFlowUsers, EachUserRunsItsChainWithOnlyItsOwnDifferences) {
    const UserRow& row = Rows()[GetParam()];
    SCOPED_TRACE(row.name);
    // Catches a fatal failure in Prepare or in the Play it calls. Without it the trigger would run
    // on a game that never reached the wanted screen.
    ASSERT_NO_FATAL_FAILURE(Prepare(row.setup));
    // Gives each gate the same outcome, the NotReady step, so the lists do not depend on whether
    // an advertisement happens to be loaded.
    Kelmont::Ads::AdWrapper::Current()->hideInterstitial = true; // no interstitial is ready
    // The screens' own Show, Hide and the handler steps the chains record are compared as a whole.
    FlowTrace::Start();
    row.trigger();
    Run(row.seconds);
    // Compares the whole list, so a missing, extra or reordered step fails as well as a wrong one.
    EXPECT_EQ(FlowTrace::Steps(), row.expected);
}

// The range excludes its end, so it covers indices 0 to size - 1 and takes in a new row without a
// change here.
INSTANTIATE_TEST_SUITE_P(EveryUser, LevelFlowUsers, ::testing::Range<size_t>(0, Rows().size()), [](const auto& aInfo) {
    // Test names may hold only letters, digits and underscores, so "pause: Close" becomes
    // pause__Close. Two rows must not end up with the same name after this, as GoogleTest requires
    // the names to be unique.
    std::string name;
    // The cast is needed because std::isalnum is undefined for a negative char.
    for (const char c : std::string(Rows()[aInfo.param].name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

} // namespace
} // namespace Vexmire::Testing
