#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/scene/SceneLoader.h"
#include "game/core/data/AchievementPreset.h"
#include "game/core/data/LevelsPreset.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/saves/LevelBoxLoader.h"
#include "game/core/saves/SecretsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameModeService.h"
#include "game/creatures/SpawnPoint.h"
#include "game/level/InteractiveExit.h"
#include "game/level/InteractiveFloor.h"
#include "game/level/InteractiveSecret.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/ChallengesService.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/screens/ChapterFinalController.h"
#include "game/ui/screens/DebriefingController.h"
#include "game/ui/screens/HardModeDebriefingController.h"
#include "game/ui/screens/HardModeFinalController.h"
#include "platform/core/LogSink.h"
#include "platform/prefs/Prefs.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;
using Kelmont::KelEngine;

namespace {

// Every line logged while it lives.
using LogLines = Platform::ScopedLogCapture;

// The hero world with what the progress objects report to: the game mode, the run tracker, the
// achievements (a list counting WithoutDamage and SecretFound by adding), the challenges, the HUD
// and the four level-end screens, and a level manager whose levels are Level_01 and Level_02 with
// Level_01 loaded. The engine is ticked every frame, so task chains run.
class ProgressObjectsTest : public HeroWorld {
protected:
    void SetUp() override {
        HeroWorld::SetUp();
        TickEngine();
        services = &KelEngine::Add<Service>(2);
        services->Create<GameModeService>().Create<TrackService>().Create<AchievementsService>().Create<ChallengesService>();
        auto list = std::make_shared<AchievementsList>();
        for (const auto& [goal, stat] :
             {std::pair{AchievementId::IronMan, StatId::WithoutDamage}, std::pair{AchievementId::CuriousNose, StatId::SecretFound}}) {
            auto preset = std::make_shared<AchievementPreset>();
            preset->achievementId = goal;
            preset->statId = stat;
            preset->kind = Kelmont::Stats::StatKind::Add;
            preset->condition = 100.0f;
            list->achievements.push_back(preset);
        }
        achievements = services->Get<AchievementsService>();
        achievements->AchievementsList = list;
        achievements->AddedToEngine();
        track = services->Get<TrackService>();
        menu = &KelEngine::Add<Menu>(1);
        menu->Create<IngameController>()
            .Create<DebriefingController>()
            .Create<ChapterFinalController>()
            .Create<HardModeDebriefingController>()
            .Create<HardModeFinalController>();
        Platform::SceneObject& manager = Platform::SceneObject::Create("Levels");
        manager.AddComponent<Kelmont::SceneLoader>().scenesHistory = {"Level_01"};
        levels = &manager.AddComponent<LevelManager>();
        levels->levelsPreset = std::make_shared<LevelsPreset>();
        levels->levelsPreset->levels = {{"Level_01", true}, {"Level_02", true}};
        track->SetLevelManager(levels);
    }

    void SetMode(GameMode aMode) { services->Get<GameModeService>()->Set(aMode); }

    InteractiveExit& AddExit(const std::string& aScene, bool aChapterFinal = false) {
        auto& exit = Platform::SceneObject::Create("Exit").AddComponent<InteractiveExit>();
        exit.isActive = true;
        exit.isOnce = true;
        exit.isChapterFinal = aChapterFinal;
        exit.sceneName = aScene;
        exit.LevelManager = levels;
        return exit;
    }
    // The hero in his kit: a pistol with 4 rounds in its magazine in Weapon1 and 9 coins.
    PlayerNode& AddHero(float aHealth) {
        PlayerNode& hero = MakeHero({0.0f, 0.0f, 0.0f});
        auto pistol = std::make_shared<ThingPreset>();
        pistol->SetName("pistol_01");
        pistol->kind = ThingKind::Pistol;
        pistol->category = ThingCategory::Weapon;
        auto gun = hero.Inventory->Add(pistol, 1, 1.0f);
        gun->magazine = 4;
        hero.Equipment->EquipTo(EquipSlotKind::Weapon1, gun);
        auto coin = std::make_shared<ThingPreset>();
        coin->SetName("coin_gold");
        coin->kind = ThingKind::Money;
        hero.Inventory->Add(coin, 9, 1.0f);
        hero.Health->SetTotal(3.0f);
        hero.Health->SetValue(3.0f);
        hero.Health->SetValue(aHealth);
        hero.Health->IsInjured = false;
        return hero;
    }
    static Platform::SceneObject& ObjectOf(PlayerNode& aHero) { return aHero.Transform->GetSceneObject(); }
    static nlohmann::json Stored(const std::string& aKey) {
        return Platform::Prefs::HasKey(aKey) ? nlohmann::json::parse(Platform::Prefs::GetString(aKey)) : nlohmann::json();
    }
    static bool Unlocked(int aIndex) {
        const nlohmann::json levels = Stored(LevelBoxLoader::SaveKey);
        return levels.is_object() && levels["unlocked_levels"].size() > static_cast<size_t>(aIndex) &&
               levels["unlocked_levels"][aIndex] == 1;
    }
    // A fresh world for the next case of a table.
    void Again() {
        TearDown();
        ::Testing::ResetGlobals();
        SetUp();
    }

    Service* services = nullptr;
    Menu* menu = nullptr;
    AchievementsService* achievements = nullptr;
    TrackService* track = nullptr;
    LevelManager* levels = nullptr;
};

} // namespace

// One table over the three modes and the chapter-final flag: what is unlocked and saved, and which
// screen follows. The hero's health is lifted to 1 only from at or below 1.
TEST_F(ProgressObjectsTest, TheExitUnlocksSavesAndOpensTheScreenOfItsMode) {
    enum class Screen { None, Debriefing, HardModeDebriefing, ChapterFinal, HardModeFinal };
    struct Case {
        const char* name;
        GameMode mode;
        bool chapterFinal;
        const char* scene;
        float health;
        float healthAfter;
        bool unlocks;
        bool saves;
        Screen screen;
        bool warns;
    };
    const Case cases[] = {
        {"classic, hero at 0.5", GameMode::Classic, false, "Level_02", 0.5f, 1.0f, true, true, Screen::Debriefing, false},
        {"classic, hero at 3", GameMode::Classic, false, "Level_02", 3.0f, 3.0f, true, true, Screen::Debriefing, false},
        {"none", GameMode::None, false, "Level_02", 3.0f, 3.0f, true, true, Screen::None, false},
        {"hard mode", GameMode::HardMode, false, "Level_02", 3.0f, 3.0f, true, true, Screen::HardModeDebriefing, false},
        {"classic chapter final", GameMode::Classic, true, "Level_02", 3.0f, 3.0f, false, true, Screen::ChapterFinal, false},
        {"hard-mode chapter final", GameMode::HardMode, true, "Level_02", 3.0f, 3.0f, false, false, Screen::HardModeFinal, false},
        {"none, chapter final", GameMode::None, true, "Level_02", 3.0f, 3.0f, false, false, Screen::None, false},
        {"classic, scene not in the preset", GameMode::Classic, false, "nowhere", 3.0f, 3.0f, false, true, Screen::Debriefing, true},
        {"hard mode, scene not in the preset", GameMode::HardMode, false, "nowhere", 3.0f, 3.0f, false, true, Screen::HardModeDebriefing,
         false},
    };
    for (const Case& c : cases) {
        Again();
        SetMode(c.mode);
        LogLines log;
        PlayerNode& hero = AddHero(c.health);
        InteractiveExit& exit = AddExit(c.scene, c.chapterFinal);
        ASSERT_TRUE(exit.CallAction(&ObjectOf(hero), "Default", "")) << c.name;
        EXPECT_FLOAT_EQ(hero.Health->Value(), c.healthAfter) << c.name << ": lifted at once";
        EXPECT_FALSE(exit.isActive) << c.name << ": a one-time exit";
        Step(3);
        const std::string key = std::string(c.scene) + "_slot_0";
        EXPECT_EQ(Unlocked(1), c.unlocks && std::string(c.scene) == "Level_02") << c.name;
        EXPECT_EQ(Platform::Prefs::HasKey(LevelBoxLoader::SaveKey), c.unlocks) << c.name;
        const nlohmann::json save = Stored(key);
        ASSERT_EQ(save.is_object(), c.saves) << c.name;
        if (c.saves) {
            EXPECT_EQ(save["version"], 1) << c.name;
            EXPECT_EQ(save["scene_name"], c.scene) << c.name;
            EXPECT_EQ(save["spawn_point"], "spawn_point") << c.name;
            EXPECT_EQ(save["inventory"]["count"], 2) << c.name;
            EXPECT_EQ(save["inventory"]["item_0"]["preset"], "pistol_01") << c.name;
            EXPECT_EQ(save["inventory"]["item_0"]["magazine"], 4) << c.name;
            EXPECT_EQ(save["inventory"]["item_1"]["quantity"], 9) << c.name;
            EXPECT_EQ(save["equipment"]["slots"][0], "pistol_01") << c.name;
            EXPECT_EQ(save["equipment"]["current_slot"], "Weapon1") << c.name;
            EXPECT_EQ(save["health"]["value"], static_cast<int>(c.healthAfter)) << c.name;
            EXPECT_EQ(save["health"]["total"], 3) << c.name;
            EXPECT_FLOAT_EQ(achievements->GetStatValue(StatId::WithoutDamage), 1.0f) << c.name << ": an uninjured hero";
        } else {
            EXPECT_FALSE(Platform::Prefs::HasKey(key)) << c.name;
            EXPECT_FLOAT_EQ(achievements->GetStatValue(StatId::WithoutDamage), 0.0f) << c.name << ": no statistics either";
        }
        const auto* debriefing = menu->Get<DebriefingController>();
        const auto* hardDebriefing = menu->Get<HardModeDebriefingController>();
        EXPECT_EQ(debriefing->NextLevelCalls(), c.screen == Screen::Debriefing ? 1 : 0) << c.name;
        EXPECT_EQ(hardDebriefing->NextLevelCalls(), c.screen == Screen::HardModeDebriefing ? 1 : 0) << c.name;
        EXPECT_EQ(menu->Get<ChapterFinalController>()->CompleteCalls(), c.screen == Screen::ChapterFinal ? 1 : 0) << c.name;
        EXPECT_EQ(menu->Get<HardModeFinalController>()->CompleteCalls(), c.screen == Screen::HardModeFinal ? 1 : 0) << c.name;
        if (c.screen == Screen::Debriefing)
            EXPECT_EQ(debriefing->NextScene(), c.scene) << c.name;
        if (c.screen == Screen::HardModeDebriefing)
            EXPECT_EQ(hardDebriefing->NextScene(), c.scene) << c.name;
        EXPECT_EQ(log.Count("[InteractiveExit] Can't find `nowhere` in levels preset."), c.warns ? 1 : 0) << c.name;
    }
}

// The unlocked record is the shared cached one: an exit adds its level to what is already unlocked.
TEST_F(ProgressObjectsTest, TheUnlockKeepsTheLevelsUnlockedBefore) {
    SetMode(GameMode::None);
    LevelBoxLoader::Load(LevelBoxLoader::SaveKey)->unlocked[5] = 1;
    PlayerNode& hero = AddHero(3.0f);
    (void)AddExit("Level_02").CallAction(&ObjectOf(hero), "", "");
    Step(3);
    EXPECT_TRUE(Unlocked(0));
    EXPECT_TRUE(Unlocked(1));
    EXPECT_TRUE(Unlocked(5));
}

// The caller's health is read only when there is a caller with a `Health`: a call without one, or
// by an object without health, goes on to the save.
TEST_F(ProgressObjectsTest, AnExitCalledWithoutACallerSkipsTheHealthStep) {
    SetMode(GameMode::None);
    PlayerNode& hero = AddHero(0.5f);
    ASSERT_TRUE(AddExit("Level_02").CallAction(nullptr, "", ""));
    Platform::SceneObject& lever = Platform::SceneObject::Create("Lever");
    ASSERT_TRUE(AddExit("Level_01").CallAction(&lever, "", ""));
    Step(3);
    EXPECT_FLOAT_EQ(hero.Health->Value(), 0.5f);
    EXPECT_EQ(Stored("Level_02_slot_0")["health"]["value"], "0.5") << "a fraction is stored as text";
    EXPECT_TRUE(Platform::Prefs::HasKey("Level_01_slot_0"));
}

// Called before any hero exists, the exit waits frame after frame; a level unloaded first (the
// engine deinitialised) drops the wait, so a hero arriving later saves nothing.
TEST_F(ProgressObjectsTest, WithoutAHeroTheExitWaitsAndAnUnloadDropsIt) {
    SetMode(GameMode::Classic);
    InteractiveExit& exit = AddExit("Level_02");
    ASSERT_TRUE(exit.CallAction(nullptr, "", ""));
    Step(20);
    EXPECT_FALSE(Platform::Prefs::HasKey("Level_02_slot_0"));
    EXPECT_EQ(menu->Get<DebriefingController>()->NextLevelCalls(), 0);

    KelEngine::Deinitialize();
    AddHero(3.0f);
    Step(20);
    EXPECT_FALSE(Platform::Prefs::HasKey("Level_02_slot_0"));
    EXPECT_FALSE(Platform::Prefs::HasKey(LevelBoxLoader::SaveKey));
    EXPECT_EQ(menu->Get<DebriefingController>()->NextLevelCalls(), 0);

    // A wait not dropped ends with the first frame a hero is there.
    InteractiveExit& later = AddExit("Level_02");
    later.CallAction(nullptr, "", "");
    Step(3);
    EXPECT_TRUE(Platform::Prefs::HasKey("Level_02_slot_0"));
    EXPECT_EQ(menu->Get<DebriefingController>()->NextLevelCalls(), 1);
}

// A hero gone from the engine by the time the exit saves: the warning, no save, and still the
// unlock and the screen.
TEST_F(ProgressObjectsTest, AHeroGoneBeforeTheSaveIsReportedAndTheLevelStillEnds) {
    SetMode(GameMode::Classic);
    LogLines log;
    InteractiveExit& exit = AddExit("Level_02");
    ASSERT_TRUE(exit.CallAction(nullptr, "", "")); // fetches the (empty) hero list; the chain waits
    exit.SaveAndLoadNextLevel();
    EXPECT_EQ(log.Count("[InteractiveExit] Players not found for save data."), 1);
    EXPECT_FALSE(Platform::Prefs::HasKey("Level_02_slot_0"));
    EXPECT_TRUE(Unlocked(1));
    EXPECT_EQ(menu->Get<DebriefingController>()->NextLevelCalls(), 1);
    KelEngine::Deinitialize();
}

// WithoutDamage: only an uninjured hero whom no spawn point respawned; a point that respawned him
// counts wherever it stands among the points.
TEST_F(ProgressObjectsTest, WithoutDamageNeedsAnUninjuredHeroAndNoRespawnAtAnyPoint) {
    struct Case {
        const char* name;
        bool injured;
        int respawnedAt; // index among three points; -1 for none
        bool tracked;
    };
    const Case cases[] = {
        {"uninjured, never respawned", false, -1, true},   {"injured", true, -1, false},
        {"respawned at the first point", false, 0, false}, {"respawned at the middle one", false, 1, false},
        {"respawned at the last one", false, 2, false},
    };
    for (const Case& c : cases) {
        Again();
        SetMode(GameMode::None);
        for (int i = 0; i < 3; ++i) {
            Platform::SceneObject& object = Platform::SceneObject::Create("Point " + std::to_string(i));
            auto& point = object.AddComponent<SpawnPoint>();
            KelEngine::AddEntity(object.AddComponent<Kelmont::KelEntity>());
            if (i == c.respawnedAt) {
                Platform::SceneObject& ghost = Platform::SceneObject::Create("Ghost");
                ghost.AddComponent<Kelmont::KelEntity>();
                point.RespawnCharacter(ghost, false);
            }
        }
        PlayerNode& hero = AddHero(3.0f);
        hero.Health->IsInjured = c.injured;
        (void)AddExit("Level_02").CallAction(&ObjectOf(hero), "", "");
        Step(3);
        EXPECT_FLOAT_EQ(achievements->GetStatValue(StatId::WithoutDamage), c.tracked ? 1.0f : 0.0f) << c.name;
        EXPECT_TRUE(Platform::Prefs::HasKey(AchievementsService::SaveKey)) << c.name << ": the achievements are saved";
    }
}

// One table of secrets: every call shows the banner and counts for the run; a secret of the record
// sets its flag and saves only on its first find; every id of 0 or more tracks the total found.
TEST_F(ProgressObjectsTest, ASecretCountsForTheRunAndRecordsItsFirstFind) {
    struct Case {
        const char* name;
        int secretId;
        std::vector<int> foundBefore;
        bool saves;
        float trackedTotal; // the achievements' SecretFound stat after the call
    };
    const Case cases[] = {
        {"no record (-1)", -1, {5}, false, 0.0f},
        {"first find", 0, {}, true, 1.0f},
        {"second find", 0, {0}, false, 1.0f},
        {"beyond the record (23)", 23, {5}, false, 1.0f},
    };
    for (const Case& c : cases) {
        Again();
        const auto record = SecretsBoxLoader::Load(SecretsBoxLoader::SaveKey);
        for (const int id : c.foundBefore)
            record->SetSecret(id, 1);
        auto& secret = Platform::SceneObject::Create("Secret").AddComponent<InteractiveSecret>();
        secret.isActive = true;
        secret.secretId = c.secretId;
        Step(1); // starts
        ASSERT_TRUE(secret.CallAction(nullptr, "", "")) << c.name;
        Step(5); // the worker's save completes
        EXPECT_EQ(menu->Get<IngameController>()->SecretPlacesShown(), 1) << c.name;
        EXPECT_EQ(track->SecretsFound(), 1) << c.name;
        EXPECT_FLOAT_EQ(achievements->GetStatValue(StatId::SecretFound), c.trackedTotal) << c.name;
        ASSERT_EQ(Platform::Prefs::HasKey(SecretsBoxLoader::SaveKey), c.saves) << c.name;
        if (c.saves)
            EXPECT_EQ(Stored(SecretsBoxLoader::SaveKey)["secrets"][c.secretId], 1) << c.name;
        EXPECT_EQ(record->GetSecret(c.secretId), c.secretId >= 0 && c.secretId < 23 ? 1 : -1) << c.name;
    }
}

// Every secret shares the one record: once one has set a flag, another of the same id finds it set
// and saves nothing; one-time secrets refuse a second call.
TEST_F(ProgressObjectsTest, SecretsShareOneRecord) {
    auto& first = Platform::SceneObject::Create("First").AddComponent<InteractiveSecret>();
    auto& second = Platform::SceneObject::Create("Second").AddComponent<InteractiveSecret>();
    for (InteractiveSecret* secret : {&first, &second}) {
        secret->isActive = true;
        secret->isOnce = true;
        secret->secretId = 3;
    }
    Step(1);
    ASSERT_TRUE(first.CallAction(nullptr, "", ""));
    Step(5);
    ASSERT_EQ(Stored(SecretsBoxLoader::SaveKey)["secrets"][3], 1);
    Platform::Prefs::DeleteKey(SecretsBoxLoader::SaveKey);
    ASSERT_TRUE(second.CallAction(nullptr, "", ""));
    Step(5);
    EXPECT_FALSE(Platform::Prefs::HasKey(SecretsBoxLoader::SaveKey)) << "the second found the flag set";
    EXPECT_FALSE(first.CallAction(nullptr, "", ""));
    EXPECT_EQ(track->SecretsFound(), 2);
    EXPECT_FLOAT_EQ(achievements->GetStatValue(StatId::SecretFound), 2.0f) << "the total, tracked by both";
}

// A floor marker sets the run's floor; only with `showFloorNumber` does the banner show it.
TEST_F(ProgressObjectsTest, AFloorSetsTheRunsFloorAndShowsTheBannerWhenAsked) {
    for (const bool show : {false, true}) {
        Again();
        auto& floor = Platform::SceneObject::Create("Floor").AddComponent<InteractiveFloor>();
        floor.isActive = true;
        floor.floorNumber = 3;
        floor.showFloorNumber = show;
        EXPECT_TRUE(floor.CallAction(nullptr, "Default", ""));
        EXPECT_EQ(track->FloorReached(), 3) << show;
        EXPECT_EQ(menu->Get<IngameController>()->ShownFloor(), show ? 3 : 0) << show;
        EXPECT_TRUE(floor.isActive) << "not a one-time marker";
        floor.isActive = false;
        EXPECT_FALSE(floor.CallAction(nullptr, "Default", ""));
    }
}

// None of the three has ports or reads arguments.
TEST_F(ProgressObjectsTest, TheProgressObjectsHaveNoPorts) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Objects");
    const std::vector<InteractiveBehaviour*> behaviours = {
        &object.AddComponent<InteractiveExit>(), &object.AddComponent<InteractiveSecret>(), &object.AddComponent<InteractiveFloor>()};
    for (const InteractiveBehaviour* behaviour : behaviours) {
        EXPECT_TRUE(behaviour->Ports().empty());
        EXPECT_FALSE(behaviour->IsSupportPorts());
        EXPECT_FALSE(behaviour->IsSupportArgs());
    }
}
