/*
 * Drives LevelManager through loads, unloads and replacements on frames stepped by a harness, with
 * scenes built in code instead of read from files. The fixture puts the scene loader, the manager
 * and an engine ticker on one object. Level entities, a probe system and the loader's and
 * manager's events append to one shared journal, so a test can compare the order of things that
 * happen in different places. Operations run over several frames: a test starts one, steps until
 * the manager is no longer busy, and then reads the journal, the history or the queries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/ISystem.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/SystemPhases.h"
#include "framework/log/K.h"
#include "framework/scene/SceneLoader.h"
#include "game/core/data/LevelsPreset.h"
#include "game/core/levels/LevelManager.h"
#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/game/core/stage/StageFixture.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::KelEngine;
using Kelmont::SceneLoader;
using Vexmire::LevelManager;
using Vexmire::LevelsPreset;

namespace {

// What happened, in order.
struct Journal {
    // Entries stay in the order they arrive; several tests compare this list or positions in it,
    // so one more Add anywhere changes the expected sequences.
    std::vector<std::string> lines;
    void Add(std::string aLine) { lines.push_back(std::move(aLine)); }
    // Gives the position of the first match, or -1 when the line is absent. Since -1 is smaller
    // than a real position, an order comparison only means something once the earlier entry is
    // known to exist.
    [[nodiscard]] int IndexOf(const std::string& aLine) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == aLine)
                return static_cast<int>(i);
        }
        return -1;
    }
};

// A level entity that notes when it joins and leaves the engine.
struct Prop : Platform::SceneComponent {};

// Notes the engine's phases.
class PhaseProbe : public Kelmont::ISystem,
                   public Kelmont::IInitializeSystem,
                   public Kelmont::IDeinitializeSystem,
                   public Kelmont::ICleanupSystem {
public:
    // Keeps a reference, so the journal must outlive the probe. The fixture shuts the engine down
    // in TearDown, before its own members are destroyed.
    explicit PhaseProbe(Journal& aJournal) : _journal(aJournal) {}
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Initialize() override { _journal.Add("initialize"); }
    void Deinitialize() override { _journal.Add("deinitialize"); }
    void Cleanup() override { _journal.Add("cleanup"); }

private:
    Journal& _journal;
};

// Scenes "Intro" and "Level_00" .. "Level_11" each hold a "Contents" root with two entities
// (one switched off) and a "Scenery" root with an entity outside "Contents".
std::unique_ptr<Platform::Scene> BuildScene(const std::string& aName, Journal& aJournal) {
    // rfind with start position 0 can only match at the beginning, which makes it a prefix test:
    // "Level_03" passes and "Nowhere" gets null, the case the missing-scene test relies on. The
    // number after the prefix is not checked.
    if (aName != "Intro" && aName.rfind("Level_", 0) != 0)
        return nullptr;
    auto scene = std::make_unique<Platform::Scene>(aName, "Scenes/" + aName);
    Platform::SceneObject& contents = scene->AddRoot(Platform::SceneObject::CreateDetached("Contents"));
    for (const char* child : {"A", "B"}) {
        // The scene name is part of the object name, so the journal tells "Intro/A" from
        // "Level_03/A" when one level replaces another.
        Platform::SceneObject& object = Platform::SceneObject::Create(aName + "/" + child, &contents.GetTransform());
        object.AddComponent<Prop>();
        auto& entity = object.AddComponent<Kelmont::KelEntity>();
        const std::string name = object.GetName();
        // The name is captured by value because the handler runs long after this loop iteration
        // has ended. The journal is captured by reference so that entries reach the fixture's
        // list.
        entity.EventAddedToEngine.Add([&aJournal, name](Kelmont::KelEntity*) { aJournal.Add("added " + name); });
        entity.EventRemovedFromEngine.Add([&aJournal, name](Kelmont::KelEntity*) { aJournal.Add("removed " + name); });
    }
    Platform::SceneObject& scenery = scene->AddRoot(Platform::SceneObject::CreateDetached("Scenery"));
    // This entity has no journal handlers; the tests notice it only through the engine's entity
    // count, which stays at 2 if it is left out.
    scenery.AddComponent<Kelmont::KelEntity>();
    return scene;
}

class LevelManagerTest : public ::Testing::FreshStateTest {
protected:
    // Order matters here: the engine is emptied first, the scene builder is in place before a load
    // can ask for a scene, and the SceneLoader is added before the LevelManager, which asserts if
    // it finds none on its object.
    void SetUp() override {
        KelEngine::Shutdown();
        Platform::SceneManager::SetSceneBuilder([this](const std::string& aName) { return BuildScene(aName, _journal); });
        Platform::SceneObject& boot = Platform::SceneObject::Create("Game");
        _loader = &boot.AddComponent<SceneLoader>();
        _manager = &boot.AddComponent<LevelManager>();
        boot.AddComponent<StageTest::EngineTicker>(); // ticks the delayed calls
        _preset = std::make_shared<LevelsPreset>();
        for (int i = 0; i < 12; ++i) {
            // Pads the index to two digits, so 7 gives "Level_07" and 11 gives "Level_11". Only
            // indices 1, 2 and 3 allow random selection, and the random tests depend on that
            // range.
            _preset->levels.push_back({"Level_" + std::string(i < 10 ? "0" : "") + std::to_string(i), i >= 1 && i <= 3});
        }
        _manager->levelsPreset = _preset;
        KelEngine::Add(std::make_shared<PhaseProbe>(_journal));
        // Time and frame are stored beside the journal entry so that a test can measure the gap
        // between the loader's end and the manager's own event.
        _loader->EventFinishLoading.Add([this](const std::string& aName) {
            _journal.Add("loader finished " + aName);
            _loaderFinishedAt = Platform::Time::SinceStart();
            _loaderFinishedFrame = Platform::Time::FrameCount();
        });
        _loader->EventBeginUnloading.Add([this](const std::string& aName) { _journal.Add("loader begins unloading " + aName); });
        _manager->EventFinishLoading.Add([this] {
            _journal.Add("level loaded");
            _loadedAt = Platform::Time::SinceStart();
            _loadedFrame = Platform::Time::FrameCount();
        });
    }
    void TearDown() override { KelEngine::Shutdown(); }

    // Returns false if the manager is still busy after the frame limit, so a hung operation fails
    // the caller's assertion instead of looping forever.
    bool Settle(int aMaxFrames = 600) {
        return _harness.StepUntil([&] { return !_manager->IsBusy(); }, aMaxFrames);
    }
    // Brings a level in as the starting point of a test, then clears the journal so that later
    // checks see only what follows. A failed assertion here leaves just this helper; the calling
    // test carries on with the journal uncleared.
    void LoadAndSettle(const std::string& aName) {
        _manager->UnloadCurrentAndLoad(aName);
        ASSERT_TRUE(Settle());
        _journal.lines.clear();
    }
    [[nodiscard]] int Count(const std::string& aLine) const {
        int count = 0;
        for (const auto& line : _journal.lines)
            count += line == aLine ? 1 : 0;
        return count;
    }

    Platform::TestHarness _harness;
    Journal _journal;
    SceneLoader* _loader = nullptr;
    LevelManager* _manager = nullptr;
    std::shared_ptr<LevelsPreset> _preset;
    // The -1 values mean that the event has not happened yet; real times and frame numbers
    // overwrite them.
    double _loaderFinishedAt = -1.0;
    double _loadedAt = -1.0;
    int64_t _loaderFinishedFrame = -1;
    int64_t _loadedFrame = -1;
};

} // namespace

TEST_F(LevelManagerTest, APlainLoadBringsTheSceneIn035SecondsOfGameTimeAfterTheLoader) {
    int loadedCallbacks = 0;
    _manager->OnLoaded([&] { ++loadedCallbacks; });
    _manager->LoadLevel("Intro");
    ASSERT_TRUE(Settle());
    // The delay can only end on a frame, so one frame of 1/60 s is tolerated: gaps from about
    // 0.333 to 0.367 s pass.
    EXPECT_NEAR(_loadedAt - _loaderFinishedAt, 0.35, 1.0 / 60.0 + 1e-6);
    EXPECT_GT(_loadedFrame, _loaderFinishedFrame);
    EXPECT_EQ(loadedCallbacks, 1);
    // Being last in the journal shows that the manager reports the level only after its entities
    // were added and the engine was initialized.
    EXPECT_EQ(_journal.lines.back(), "level loaded");
    EXPECT_EQ(Count("initialize"), 1);
    EXPECT_GE(_journal.IndexOf("initialize"), _journal.IndexOf("added Intro/B"));
    EXPECT_EQ(Count("added Intro/A"), 1);
    EXPECT_EQ(KelEngine::EntitiesCount(), 2); // "Scenery" is outside "Contents"
    EXPECT_TRUE(_manager->IsLevelLoaded());
    EXPECT_EQ(_manager->LastScene(), "Intro");
    EXPECT_EQ(_manager->LastIndex(), -1); // "Intro" is no level of the preset
}

TEST_F(LevelManagerTest, AReplaceTearsTheOldLevelDownFirstAndBringsTheNewOneInAtOnce) {
    LoadAndSettle("Intro");
    int unloaded = 0;
    _manager->OnUnloaded([&] {
        ++unloaded;
        _journal.Add("unloaded callback");
    });
    _manager->UnloadCurrentAndLoad(3);
    ASSERT_TRUE(Settle());
    // Both events fall on the same frame, so a replacement skips the 0.35 s wait that a plain load
    // has.
    EXPECT_EQ(_loadedFrame, _loaderFinishedFrame);
    EXPECT_EQ(unloaded, 1);
    // The engine is deinitialized and emptied before the loader starts on the old scene, and the
    // new scene's entities join before initialize. Comparing the whole list also catches an extra
    // or repeated step, which position checks would miss.
    const std::vector<std::string> expected = {
        "deinitialize",      "removed Intro/A",          "removed Intro/B",  "cleanup",          "loader begins unloading Intro",
        "unloaded callback", "loader finished Level_03", "added Level_03/A", "added Level_03/B", "initialize",
        "level loaded",
    };
    EXPECT_EQ(_journal.lines, expected);
    EXPECT_EQ(_manager->LastScene(), "Level_03");
    EXPECT_EQ(_manager->LastIndex(), 3);
    EXPECT_EQ(_manager->ScenesHistory(), (std::vector<std::string>{"Intro", "Level_03"}));
    EXPECT_EQ(Platform::SceneManager::GetScene("Intro"), nullptr);
}

// Unlike a replacement, a plain unload runs only the cleanup phase. The entities still have to be
// gone before the loader begins to unload the scene that holds them.
TEST_F(LevelManagerTest, UnloadingALevelRemovesItsEntitiesWithoutADeinitialize) {
    LoadAndSettle("Level_05");
    bool unloaded = false;
    _manager->OnUnloaded([&] { unloaded = true; });
    _manager->UnloadLevel("Level_05");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(Count("deinitialize"), 0);
    EXPECT_EQ(Count("cleanup"), 1);
    EXPECT_EQ(Count("removed Level_05/A"), 1);
    EXPECT_LT(_journal.IndexOf("cleanup"), _journal.IndexOf("loader begins unloading Level_05"));
    EXPECT_FALSE(_manager->IsLevelLoaded());
    EXPECT_EQ(KelEngine::EntitiesCount(), 0);
}

TEST_F(LevelManagerTest, UnloadingALevelThatIsNotLoadedLeavesTheCurrentOneAlone) {
    LoadAndSettle("Level_05");
    Platform::ScopedLogCapture log;
    _manager->UnloadLevel("Level_06");
    // Stepping on gives an unload that was started by mistake time to show itself before the
    // checks.
    _harness.Step(30);
    EXPECT_TRUE(log.Contains("[LevelManager] The level `Level_06` is not loaded; nothing is unloaded."));
    EXPECT_FALSE(_manager->IsBusy());
    EXPECT_EQ(KelEngine::EntitiesCount(), 2);
    EXPECT_EQ(Count("cleanup"), 0);
}

TEST_F(LevelManagerTest, IndicesOutsideThePresetWarnAndLoadNothing) {
    // Covers both edges: 12 is one past the last valid index, 11, and -1 is one before the first.
    for (int index : {12, -1}) {
        Platform::ScopedLogCapture log;
        _manager->LoadLevel(index);
        _manager->UnloadCurrentAndLoad(index);
        _harness.Step(90);
        const std::string message = "Index of level out of bounds (" + std::to_string(index) + ").";
        // Two messages per index, one from each of the two calls above.
        EXPECT_EQ(log.Count(message), 2) << index;
        EXPECT_TRUE(log.Contains("LevelManager"));
        EXPECT_FALSE(_manager->IsBusy());
        EXPECT_TRUE(_manager->ScenesHistory().empty());
    }
}

TEST_F(LevelManagerTest, WithoutAPresetTheIndexOperationsAssert) {
    _manager->levelsPreset = nullptr;
    Platform::ScopedLogCapture log;
    _manager->LoadLevel(0);
    EXPECT_EQ(_manager->TotalLevels(), 0);
    EXPECT_EQ(_manager->PickRandomLevel(), -1);
    // Three calls, three messages: loading, counting and picking each report the absent preset
    // once. The two lookups below are checked for their fallback values only.
    EXPECT_EQ(log.Count("LevelsPreset is not setted!"), 3);
    EXPECT_EQ(_manager->GetSceneName(0), "");
    EXPECT_EQ(_manager->GetSceneIndex("Level_00"), -1);
    _harness.Step(90);
    EXPECT_TRUE(_manager->ScenesHistory().empty());
}

TEST_F(LevelManagerTest, QueriesReadThePresetAndTheHistory) {
    EXPECT_EQ(_manager->TotalLevels(), 12);
    EXPECT_EQ(_manager->GetSceneName(0), "Level_00");
    EXPECT_EQ(_manager->GetSceneName(11), "Level_11");
    EXPECT_EQ(_manager->GetSceneName(-1), "");
    EXPECT_EQ(_manager->GetSceneName(12), "");
    EXPECT_EQ(_manager->GetSceneIndex("Level_07"), 7);
    // The lookup is case sensitive, so a lower-case "level_07" does not match.
    EXPECT_EQ(_manager->GetSceneIndex("level_07"), -1);
    EXPECT_EQ(_manager->LastScene(), "");
    EXPECT_EQ(_manager->LastIndex(), -1);
    EXPECT_FALSE(_manager->IsLevelLoaded());
    LoadAndSettle("Level_07");
    EXPECT_EQ(_manager->LastIndex(), 7);
}

TEST_F(LevelManagerTest, RandomPicksFollowTheWeightsAndNeverRepeatTheLastLevel) {
    // The list is filled by the first pick, not when the preset is assigned.
    EXPECT_TRUE(_manager->RandomLevels().empty());
    const int first = _manager->PickRandomLevel();
    ASSERT_EQ(_manager->RandomLevels().size(), 3u); // levels 1, 2 and 3 allow random selection
    for (const auto& item : _manager->RandomLevels()) {
        // A pick drops its own weight to 0 and leaves the others at 1.05. If level 2 came first,
        // the list holds 1.05 for level 1, 0 for level 2 and 1.05 for level 3.
        EXPECT_FLOAT_EQ(item.probability, item.levelIndex == first ? 0.0f : 1.05f) << item.levelIndex;
    }
    int last = first;
    std::set<int> seen{first};
    // A weight of 0 rules out an immediate repeat, and 200 picks are plenty for all three levels
    // to turn up.
    for (int i = 0; i < 200; ++i) {
        const int pick = _manager->PickRandomLevel();
        EXPECT_NE(pick, last);
        EXPECT_GE(pick, 1);
        EXPECT_LE(pick, 3);
        seen.insert(pick);
        last = pick;
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(LevelManagerTest, ARandomLoadBringsInAnAllowedLevel) {
    _manager->UnloadCurrentAndLoadRandom();
    ASSERT_TRUE(Settle());
    EXPECT_GE(_manager->LastIndex(), 1);
    EXPECT_LE(_manager->LastIndex(), 3);
}

TEST_F(LevelManagerTest, WithNoLevelAllowedARandomLoadWarnsAndLoadsNothing) {
    // The manager holds the same preset object, so changes made here reach it without assigning
    // the preset again.
    for (auto& level : _preset->levels)
        level.isAllowForRandomSelection = false;
    Platform::ScopedLogCapture log;
    _manager->LoadRandom();
    _harness.Step(90);
    EXPECT_TRUE(log.Contains("No level of the levels preset allows random selection"));
    EXPECT_TRUE(_manager->ScenesHistory().empty());
}

TEST_F(LevelManagerTest, ASingleAllowedLevelIsPickedEveryTime) {
    for (auto& level : _preset->levels)
        level.isAllowForRandomSelection = false;
    _preset->levels[4].isAllowForRandomSelection = true;
    EXPECT_EQ(_manager->PickRandomLevel(), 4);
    // The second pick is the interesting one: with a single candidate the rule against repeats
    // gives way, so a level is still returned.
    EXPECT_EQ(_manager->PickRandomLevel(), 4);
}

TEST_F(LevelManagerTest, ALoadedCallbackSetByALoadedCallbackIsKeptForTheNextLoad) {
    std::vector<std::string> calls;
    _manager->OnLoaded([&] {
        calls.push_back("first " + _manager->LastScene());
        // Registers a callback while the manager is still running the first one. A callback serves
        // one load, and clearing it must not wipe out the one set here: "Intro" runs the first,
        // "Level_01" the second, and "Level_02" runs none, leaving two entries.
        _manager->OnLoaded([&] { calls.push_back("second " + _manager->LastScene()); });
    });
    LoadAndSettle("Intro");
    EXPECT_EQ(calls, std::vector<std::string>{"first Intro"});
    LoadAndSettle("Level_01");
    EXPECT_EQ(calls, (std::vector<std::string>{"first Intro", "second Level_01"}));
    LoadAndSettle("Level_02");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(LevelManagerTest, AnOperationStartedWhileAnotherRunsIsRefused) {
    Platform::ScopedLogCapture log;
    _manager->LoadLevel("Intro");
    // A few frames in, the first load has begun but is not finished, so each of the four requests
    // below meets a busy manager.
    _harness.Step(10);
    _manager->UnloadCurrentAndLoad("Level_01");
    _manager->LoadLevel("Level_02");
    _manager->UnloadLevel("Intro");
    _manager->LoadRandom();
    EXPECT_EQ(log.Count("is still running"), 4);
    ASSERT_TRUE(Settle());
    // Refused requests are dropped, not queued; these extra frames would let a queued one run and
    // show up in the history.
    _harness.Step(120);
    EXPECT_EQ(_manager->ScenesHistory(), std::vector<std::string>{"Intro"});
    EXPECT_EQ(Count("initialize"), 1);
    EXPECT_EQ(Count("level loaded"), 1);
    EXPECT_TRUE(_manager->RandomLevels().empty()); // the refused random load picked nothing
    // Once the first is done the next one runs.
    _manager->UnloadCurrentAndLoad("Level_01");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(_manager->LastScene(), "Level_01");
}

TEST_F(LevelManagerTest, AMissingSceneWarnsAndFreesTheManager) {
    Platform::ScopedLogCapture log;
    bool loaded = false;
    _manager->OnLoaded([&] { loaded = true; });
    _manager->LoadLevel("Nowhere");
    // The failed load must end by itself and clear the busy state, or the next load would be
    // refused.
    ASSERT_TRUE(Settle(200));
    EXPECT_TRUE(log.Contains("[LevelManager] The level `Nowhere` could not be loaded"));
    EXPECT_FALSE(loaded);
    LoadAndSettle("Intro");
    EXPECT_FALSE(loaded); // the callback belonged to the failed load
    EXPECT_EQ(_manager->LastScene(), "Intro");
}

TEST_F(LevelManagerTest, TheLoadedSceneCanBecomeTheActiveScene) {
    _manager->setLoadedSceneAsActive = true;
    LoadAndSettle("Level_02");
    EXPECT_EQ(Platform::SceneManager::ActiveScene().Name(), "Level_02");
}

TEST_F(LevelManagerTest, AReplaceWorksWhileTheGameIsPaused) {
    LoadAndSettle("Intro");
    // A replacement has to finish with game time standing still, so none of its steps may wait on
    // scaled time.
    Platform::Time::SetTimeScale(0.0f);
    _manager->UnloadCurrentAndLoad("Level_01");
    const bool settled = Settle(300);
    // The scale goes back before the assertion, since a failed assertion leaves the test at once
    // and would skip this line.
    Platform::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(settled);
    EXPECT_EQ(_manager->LastScene(), "Level_01");
}

// Built without the fixture because the manager must find no loader when it is added. The refusal
// takes effect at once: no frame is stepped, yet the manager is not busy and the history is empty.
TEST(LevelManagerAlone, AssertsWithoutASceneLoaderAndRefusesToLoad) {
    Platform::TestHarness harness;
    Platform::ScopedLogCapture log;
    auto& manager = Platform::SceneObject::Create("Game").AddComponent<LevelManager>();
    EXPECT_TRUE(log.Contains("LevelManager requires a SceneLoader on the same object."));
    manager.LoadLevel("Intro");
    EXPECT_TRUE(log.Contains("There is no SceneLoader on `Game`"));
    EXPECT_FALSE(manager.IsBusy());
    EXPECT_TRUE(manager.ScenesHistory().empty());
    EXPECT_EQ(manager.LastIndex(), -1);
}
