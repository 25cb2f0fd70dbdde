/*
 * Takes the player from a screen into a level as one chain of callbacks that share a single
 * record. Run checks the request, raises the one running flag and closes the cover. Covered
 * readies the screen, registers for the level's arrival and asks for the scene a moment later.
 * LevelIn then loads the save, activates the spawn point and queues the timed steps up to the HUD
 * and the stage banner. Once the flag is up, a way out has to pass through Finish, or later starts
 * are refused until Reset.
 */
#include "game/ui/screens/flow/LevelStart.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "framework/analytics/Analyst.h"
#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "framework/tasks/KelTaskManager.h"
#include "game/core/boot/Game.h"
#include "game/core/feedback/SnapshotService.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SaveBoxLoader.h"
#include "game/core/scenarios/Gameplay.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "game/creatures/SpawnPointSystem.h"
#include "game/player/items/Inventory.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/BlurController.h"
#include "game/ui/hud/DialogueController.h"
#include "game/ui/hud/FlyingThingsController.h"
#include "game/ui/hud/HealthBarController.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/hud/IngameWideScreenController.h"
#include "game/ui/hud/TransitionController.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "game/ui/screens/flow/FlowSteps.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataLimits.h"
#include "platform/core/Files.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelEngine;

namespace {

// One flag for the whole process, handed out by reference so that the same call both reads and
// sets it.
bool& Running() {
    static bool running = false;
    return running;
}

using FlowSteps::Cover;

// The money in the first player's kit; 0 when the level has no hero.
int MoneyHeldByFirstPlayer() {
    // The count is tested before the list is indexed, and a player without an inventory also gives
    // 0, so callers can use the sum with no check of their own.
    const auto players = KelEngine::GetNodes<PlayerNode>();
    const PlayerNode* player = players->Count() > 0 ? (*players)[0] : nullptr;
    return player != nullptr && player->Inventory != nullptr ? player->Inventory->GetQuantityBy(ThingKind::Money) : 0;
}

// The flag drops before the callback runs, so onDone may itself call Run and is not refused as a
// second start.
void Finish(const std::shared_ptr<LevelStartRecord>& aRecord, bool aStarted) {
    Running() = false;
    if (aRecord->onDone)
        aRecord->onDone(aStarted);
}

// The HUD and the run's record, once the level plays.
void ShowHud(const LevelStartRecord& aRecord) {
    if (aRecord.fullWaits) {
        if (auto* hud = KelEngine::Get<Menu>()->Get<IngameController>()) {
            hud->RegisterChallenges();
            FlowSteps::Mark("Hud.RegisterChallenges");
        }
    }
    FlowSteps::Hud(true);
    FlowSteps::HealthBars(true);
    FlowSteps::FlyingThings(true);
    FlowSteps::Dialogue(true);
    FlowSteps::Touch(true);
    // The money the hero brings in his kit was set as held, not collected, when it was restored.
    FlowSteps::StartRun(MoneyHeldByFirstPlayer());
    if (aRecord.restartsCursors) {
        FlowSteps::Cursor(true);
        FlowSteps::GamepadCursor(true);
    }
}

// Loads the save and activates the spawn point at once, but only queues the rest. The queued steps
// run after this function has returned, so they hold the save and the record by shared pointer.
// The manager may be null: the steps that use it then send no progression and show no banner.
void LevelIn(LevelManager* aLevelManager, const std::shared_ptr<LevelStartRecord>& aRecord) {
    // With no saveKey, a scene named "cave_1" reads the key "cave_1_slot_0".
    const std::string key = aRecord->saveKey.empty() ? aRecord->sceneName + SaveBoxLoader::KeySuffix : aRecord->saveKey;
    std::shared_ptr<SaveBox> save = SaveBoxLoader::Load(key);
    FlowSteps::Mark("Save.Load " + key);
    std::string spawnPoint = save->spawnPoint;
    // A rejected override does not fail the start; the save's own point stays. "gate-2" is
    // accepted, "gate 2" is not because of its space.
    if (!aRecord->spawnPoint.empty()) {
        if (LevelStart::IsPlainName(aRecord->spawnPoint))
            spawnPoint = aRecord->spawnPoint;
        else
            K::Warning("No spawn point `" + Platform::EscapeForLog(aRecord->spawnPoint) + "` can be named so; the hero enters at `" +
                           spawnPoint + "`",
                       aRecord->sender);
    }
    if (auto* gameplay = KelEngine::Get<Gameplay>()) {
        if (auto* spawns = gameplay->Get<SpawnPointSystem>()) {
            spawns->ActivateSpawnPoint(spawnPoint);
            FlowSteps::Mark("SpawnPoint " + spawnPoint);
        }
    }
    // The steps of the chain; a start without the full waits runs them in the lobby's three
    // instant steps, so its frames stay as they were.
    auto restore = [save] {
        // No hero in the level: nothing to restore, the rest of the chain runs.
        if (KelEngine::GetNodes<PlayerNode>()->Count() > 0) {
            save->ReadIntoFirstPlayer();
            FlowSteps::Mark("Save.Read");
        }
        // Has to follow the read above, as it counts the kit the read left behind: 120 money held
        // sets the cash to 120. Without a hero it sets 0.
        if (auto* track = KelEngine::Get<Service>()->Get<TrackService>()) {
            track->SetCash(MoneyHeldByFirstPlayer());
            FlowSteps::Mark("Track.SetCash " + std::to_string(MoneyHeldByFirstPlayer()));
        }
    };
    auto prompt = [aRecord] {
        if (TransitionController* cover = Cover()) {
            cover->ShowPreloader(false);
            if (aRecord->waitForTap)
                cover->ShowTapToStart(true);
            FlowSteps::Mark(aRecord->waitForTap ? "Cover.Preloader off, TapToStart on" : "Cover.Preloader off");
        }
        // Outside the cover's test on purpose of order: the look of play is blended in even when
        // there is no cover to show a prompt.
        if (aRecord->fullWaits)
            FlowSteps::LutToPlay();
    };
    auto tapped = [] {
        if (TransitionController* cover = Cover()) {
            cover->ShowTapToStart(false).ShowPicture(false);
            FlowSteps::Mark("Cover.TapToStart off, Picture off");
        }
    };
    auto play = [aLevelManager, aRecord] {
        // An index of -1 stands for no level and skips the analytics. With the record's default
        // functions, index 4 sends "chapter_1" and "level_5". A record whose progression01 returns
        // a non-empty id must also have a callable progression02.
        const int lastIndex = aLevelManager != nullptr ? aLevelManager->LastIndex() : -1;
        // A developer's scene outside the levels preset is no level of the chapter.
        if (lastIndex >= 0 && aRecord->progression01) {
            const std::string first = aRecord->progression01(lastIndex);
            if (!first.empty()) {
                const std::string second = aRecord->progression02(lastIndex);
                Kelmont::Analytics::Analyst::ProgressionLevelStarted(first, second, "progress");
                FlowSteps::Mark("Analytics.ProgressionLevelStarted " + first + " " + second);
            }
        }
        FlowSteps::AllSounds();
        if (TransitionController* cover = Cover()) {
            cover->Hide();
            FlowSteps::Mark("Cover.Hide");
        }
        FlowSteps::State(GameState::Gameplay);
        FlowSteps::Music("Resume");
    };
    // The start counts as finished here, before the stage banner's delay, so a new Run is accepted
    // while the banner is still to come.
    auto hud = [aRecord] {
        ShowHud(*aRecord);
        Finish(aRecord, true);
    };
    // Holds the chain until it returns true. A missing cover counts as tapped, since no tap could
    // ever arrive and the chain would stay here.
    auto waitForTap = [aRecord] {
        TransitionController* cover = Cover();
        return !aRecord->waitForTap || cover == nullptr || cover->IsTapped;
    };
    Kelmont::Tasks::KelTaskManager& chain = Kelmont::Tasks::KelTaskManager::Do(false);
    chain.Delay(aRecord->restoreDelay);
    // With the default restoreDelay the kit is restored at 0.5 s and the prompt comes at 0.75 s.
    // After a tap at time T, play begins at T + 0.75 s and the HUD shows at T + 1.5 s.
    if (aRecord->fullWaits) {
        chain.InstantTask(restore)
            .Delay(LevelStart::KitToPromptDelay)
            .InstantTask(prompt)
            .Task(waitForTap)
            .InstantTask(tapped)
            .Delay(LevelStart::TapToPlayDelay)
            .InstantTask(play)
            .Delay(LevelStart::PlayToHudDelay)
            .InstantTask(hud);
    } else {
        // The same lambdas in the same order, with no waits between them: the prompt comes in the
        // restore's step, and the HUD in the step that follows the tap.
        chain
            .InstantTask([restore, prompt] {
                restore();
                prompt();
            })
            .Task(waitForTap)
            .InstantTask([tapped, play, hud] {
                tapped();
                play();
                hud();
            });
    }
    // Without the banner the chain ends at the HUD, yet it needs the same SetUpdate call as the
    // longer one, so both ways out make it.
    if (!aRecord->showStage) {
        chain.SetUpdate(true);
        return;
    }
    chain.Delay(LevelStart::StageBannerDelay)
        .InstantTask([aLevelManager, aRecord] {
            // The index is read when the banner is due, not when the chain is built; below 0 there
            // is no stage to name.
            if (aLevelManager == nullptr || aLevelManager->LastIndex() < 0)
                return;
            auto* ingame = KelEngine::Get<Menu>()->Get<IngameController>();
            if (ingame == nullptr)
                return;
            // The index counts from 0 and the banner from 1: index 0 shows stage 1.
            ingame->ShowStage(aLevelManager->LastIndex() + 1);
            FlowSteps::Mark("Hud.ShowStage " + std::to_string(aLevelManager->LastIndex() + 1));
            if (aRecord->fullWaits) {
                // The wait is passed to the HUD instead of being queued, so the chain itself ends
                // here. The mark below spells out the 4 and has to change together with
                // ChallengeBarDelay.
                ingame->ShowChallenges(LevelStart::ChallengeBarDelay);
                FlowSteps::Mark("Hud.ShowChallenges 4");
            }
        })
        .SetUpdate(true);
}

// Expects a non-null manager, which both the direct calls and the cover's callback check first.
// onCovered runs before the load is asked for, while the old scene is still there.
void Covered(LevelManager* aLevelManager, const std::shared_ptr<LevelStartRecord>& aRecord) {
    if (aRecord->restartsCursors)
        FlowSteps::Cursor(false);
    if (aRecord->onCovered)
        aRecord->onCovered();
    // The lobby's start clears the letterbox and the blur before the cover's parts show.
    if (!aRecord->fromFrozenLevel) {
        FlowSteps::LetterboxOff();
        FlowSteps::BlurOff();
    }
    if (TransitionController* cover = Cover()) {
        if (aRecord->showTip)
            cover->ShowTip(true);
        cover->ShowPicture(true).ShowPreloader(true);
        FlowSteps::Mark(aRecord->showTip ? "Cover.Tip, Picture, Preloader" : "Cover.Picture, Preloader");
    }
    // Over a frozen level the letterbox and blur go only after the picture and preloader are on.
    // The two blocks exclude each other, so the calls are made once per start.
    if (aRecord->fromFrozenLevel) {
        FlowSteps::LetterboxOff();
        FlowSteps::BlurOff();
    }
    // Has to come before the delayed load: LoadDelay counts game seconds, which do not pass while
    // the time scale is 0.
    if (aRecord->fromFrozenLevel)
        FlowSteps::TimeScale(1.0f);
    Platform::Ref<LevelManager> manager(aLevelManager);
    // Both callbacks are registered before the load is requested, so neither event can come too
    // early to be heard.
    if (aRecord->fromFrozenLevel)
        aLevelManager->OnUnloaded([] { FlowSteps::ResetCameraFollow(); });
    aLevelManager->OnLoaded([manager, aRecord] { LevelIn(manager.Get(), aRecord); });
    // The screen's fade and the blur's run out before the current scene goes.
    Kelmont::KelDelayed::Call(LevelStart::LoadDelay, [manager, aRecord] {
        // The manager is looked up again because it may have gone during the delay; the start then
        // ends as failed instead of leaving the flag up.
        if (LevelManager* levels = manager.Get()) {
            levels->UnloadCurrentAndLoad(aRecord->sceneName);
            FlowSteps::Mark("Levels.UnloadCurrentAndLoad " + aRecord->sceneName);
        } else {
            Finish(aRecord, false);
        }
    });
}

} // namespace

bool LevelStart::IsPlainName(const std::string& aName) {
    // The empty name needs its own test, as all_of is true for an empty range. Dots and slashes
    // fail, so "../cave" cannot form a path.
    return !aName.empty() && std::all_of(aName.begin(), aName.end(), [](char aChar) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        return std::isalnum(static_cast<unsigned char>(aChar)) != 0 || aChar == '_' || aChar == '-';
    });
}

// A refusal returns false before the flag is touched and without calling onDone. True means only
// that the chain has begun; its outcome arrives later through onDone.
bool LevelStart::Run(LevelManager* aLevelManager, LevelStartRecord aRecord) {
    if (Running()) {
        K::Verbose("A level start runs already; `" + Platform::EscapeForLog(aRecord.sceneName) + "` waits for none", aRecord.sender);
        return false;
    }
    if (aLevelManager == nullptr) {
        K::Warning("No level manager; `" + Platform::EscapeForLog(aRecord.sceneName) + "` cannot start", aRecord.sender);
        return false;
    }
    // Only a plain name under "Scenes/": a developer's option never reaches another folder.
    if (!IsPlainName(aRecord.sceneName) ||
        !Platform::Files::IsFile(Platform::Assets::Root() + "/Scenes/" + aRecord.sceneName + ".scene.json")) {
        K::Warning("No scene `" + Platform::EscapeForLog(aRecord.sceneName) + "` under Scenes; staying in the lobby", aRecord.sender);
        return false;
    }
    Running() = true;
    // The parameter is moved from here, so only the shared record may be read below. The callbacks
    // keep it alive after Run returns.
    auto record = std::make_shared<LevelStartRecord>(std::move(aRecord));
    TransitionController* cover = Cover();
    // A cover is optional: the chain goes on at once, and the later steps test for it themselves.
    if (cover == nullptr) {
        Covered(aLevelManager, record);
        return true;
    }
    // A developer's start goes straight in: the cover is up at once, as at boot.
    if (!record->waitForTap) {
        cover->ShowImmediately();
        Covered(aLevelManager, record);
        return true;
    }
    Platform::Ref<LevelManager> manager(aLevelManager);
    // Set before Show, so that the end of the closing cannot be missed. If the manager goes while
    // the cover closes, the caller hears false.
    cover->OnShowComplete([manager, record] {
        if (LevelManager* levels = manager.Get())
            Covered(levels, record);
        else
            Finish(record, false);
    });
    if (record->coverCloseSeconds < 0.0f)
        cover->Show();
    else
        cover->Show(record->coverCloseSeconds);
    // The cast drops the fraction in the mark alone: 1.5 s closes in 1.5 s but is marked
    // "Cover.Show 1".
    FlowSteps::Mark(record->coverCloseSeconds < 0.0f ? "Cover.Show"
                                                     : "Cover.Show " + std::to_string(static_cast<int>(record->coverCloseSeconds)));
    return true;
}

bool LevelStart::IsRunning() { return Running(); }

// Clears the flag alone; callbacks already registered and steps already queued stay, and onDone is
// not called.
void LevelStart::Reset() { Running() = false; }

} // namespace Vexmire
