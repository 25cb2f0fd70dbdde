/*
 * Ends the level when the exit is called: a permitted call queues a task that waits for a player
 * node, stops the music and then takes one of two endings. The ordinary ending unlocks and saves
 * the next level before it opens a debriefing screen; the chapter ending opens a final screen and
 * saves first in the classic mode alone. `SaveData` reads the player from `_playerNodes`, which
 * `CallAction` fills, so without an earlier call it finds no player and only warns. Services and
 * screens are looked up at the moment of use, and a missing one skips its own step.
 */
#include "game/level/InteractiveExit.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/tasks/KelTaskManager.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/nodes/SpawnNode.h"
#include "game/core/saves/LevelBoxLoader.h"
#include "game/core/saves/SaveBoxLoader.h"
#include "game/core/states/GameModeService.h"
#include "game/level/InteractivePorts.h"
#include "game/level/LevelServices.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/TrackService.h"
#include "game/ui/screens/ChapterFinalController.h"
#include "game/ui/screens/DebriefingController.h"
#include "game/ui/screens/HardModeDebriefingController.h"
#include "game/ui/screens/HardModeFinalController.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::KelEngine;

namespace {

constexpr const char* kSender = "[InteractiveExit] ";

// A missing service reads as None: an ordinary exit then still unlocks and saves but opens no
// screen, and a chapter-final exit does nothing after the music stops.
GameMode CurrentMode() {
    const auto* modes = LevelServices::Find<GameModeService>();
    return modes != nullptr ? modes->Mode() : GameMode::None;
}

template <class T>
T* FindScreen(const char* aName) {
    T* screen = LevelServices::Screen<T>();
    if (screen == nullptr)
        K::Warning(std::string(kSender) + "No " + aName + "; the level does not end.");
    return screen;
}

} // namespace

void InteractiveExit::OnWake() {
    // Without an injector both injected pointers keep their null defaults, so later code tests
    // them before use.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::InjectMono(this);
}

bool InteractiveExit::CallAction(Platform::SceneObject* aCaller, const std::string& /*aPort*/, const std::string& /*aArguments*/) {
    if (!Activity::MayAct(*this, ActivityRule::Standard))
        return false;
    // The task below polls this same list, and `SaveData` later takes the hero from it.
    _playerNodes = KelEngine::GetNodes<PlayerNode>();
    // The hero leaves with at least one unit of health. A call without a caller (a destroyed one
    // arrives as none) has nobody to lift.
    if (aCaller != nullptr) {
        // Health of 0.4 becomes 1, while 3 is left alone. This happens at once, before the wait,
        // so a caller who is also the saved hero is written with the lifted value.
        if (Health* health = aCaller->GetComponent<Health>(); health != nullptr && health->Value() <= 1.0f)
            health->SetValue(1.0f);
    }
    // The task can outlive this call and the exit itself. It therefore holds a reference that is
    // tested when the task runs, and its own share of the list, so the wait never goes through the
    // exit.
    const Platform::Ref<InteractiveExit> self(this);
    const std::shared_ptr<Kelmont::KelNodeList<PlayerNode>> players = _playerNodes;
    Kelmont::Tasks::KelTaskManager::Do(false)
        .Task([players] { return players->Count() > 0; })
        .InstantTask([self] {
            InteractiveExit* exit = self.Get();
            if (exit == nullptr)
                return;
            if (exit->MusicPlayer != nullptr)
                exit->MusicPlayer->Stop();
            if (exit->isChapterFinal)
                exit->ChapterFinal();
            else
                exit->SaveAndLoadNextLevel();
        })
        .SetKillOnDeinitialize(true);
    // The activity is settled when the task is queued, so true means the call was taken, not that
    // the level has already ended.
    return Activity::Accepted(*this, ActivityRule::Standard);
}

void InteractiveExit::SaveAndLoadNextLevel() {
    const GameMode mode = CurrentMode();
    const std::shared_ptr<LevelBox> levels = LevelBoxLoader::Load(LevelBoxLoader::SaveKey);
    const int index = LevelManager != nullptr ? LevelManager->GetSceneIndex(sceneName) : -1;
    // A missing `LevelManager` gives -1, which must be rejected before the cast to an unsigned
    // index. With 5 entries, 0 to 4 unlock; anything else skips the unlock, but the save and the
    // screen still follow.
    if (index >= 0 && index < static_cast<int>(levels->unlocked.size())) {
        levels->unlocked[static_cast<size_t>(index)] = 1;
        LevelBoxLoader::Write(LevelBoxLoader::SaveKey, *levels);
    } else if (mode == GameMode::Classic) {
        K::Warning(std::string(kSender) + "Can't find `" + sceneName + "` in levels preset.");
    }
    // The save is written before a screen receives the scene name to continue with.
    SaveData();
    if (mode == GameMode::HardMode) {
        if (auto* screen = FindScreen<HardModeDebriefingController>("HardModeDebriefingController"))
            screen->NextLevel(sceneName);
    } else if (mode == GameMode::Classic) {
        if (auto* screen = FindScreen<DebriefingController>("DebriefingController"))
            screen->NextLevel(sceneName);
    }
}

void InteractiveExit::ChapterFinal() {
    switch (CurrentMode()) {
    case GameMode::HardMode:
        if (auto* screen = FindScreen<HardModeFinalController>("HardModeFinalController"))
            screen->Complete();
        break;
    case GameMode::Classic:
        SaveData();
        if (auto* screen = FindScreen<ChapterFinalController>("ChapterFinalController"))
            screen->Complete();
        break;
    case GameMode::None: break;
    }
}

void InteractiveExit::SaveData() {
    // The first node stands for the hero; the tests run left to right, so a null or empty list is
    // never indexed.
    const PlayerNode* player = _playerNodes && _playerNodes->Count() > 0 ? (*_playerNodes)[0] : nullptr;
    if (player == nullptr) {
        K::Warning(std::string(kSender) + "Players not found for save data.");
        return;
    }
    SaveBox box;
    box.sceneName = sceneName;
    box.spawnPoint = spawnPoint;
    box.Write(*player->Inventory, *player->Equipment).Write(*player->Health);
    // The key is built from the next level's scene, so this box describes how the hero enters that
    // level, not the state of the one being left.
    SaveBoxLoader::Write(sceneName + SaveBoxLoader::KeySuffix, box);
    if (auto* track = LevelServices::Find<TrackService>())
        track->Save();
    // Every spawn point is asked: none may be skipped because an earlier one answered.
    bool respawned = false;
    const auto spawns = KelEngine::GetNodes<SpawnNode>();
    for (int i = 0; i < spawns->Count(); ++i) {
        const SpawnNode* node = (*spawns)[i];
        if (node != nullptr && node->SpawnPoint != nullptr && node->SpawnPoint->IsSpawnedAny())
            respawned = true;
    }
    auto* achievements = LevelServices::Find<AchievementsService>();
    if (achievements == nullptr)
        return;
    // Both conditions are needed: uninjured health does not count if any spawn point reports a
    // spawn. The achievements are saved below either way.
    if (!player->Health->IsInjured && !respawned)
        achievements->Track(StatId::WithoutDamage, 1.0f);
    achievements->SaveDataAsync();
}

void InteractiveExit::Describe(Platform::TypeBuilder<InteractiveExit>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveExit");
    aType.Field("isChapterFinal", &InteractiveExit::isChapterFinal).Serialized();
    aType.Field("sceneName", &InteractiveExit::sceneName).Serialized();
    aType.Field("spawnPoint", &InteractiveExit::spawnPoint).Serialized();
    aType.Field("LevelManager", &InteractiveExit::LevelManager).Inject();
    aType.Field("MusicPlayer", &InteractiveExit::MusicPlayer).Inject();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveExit)
