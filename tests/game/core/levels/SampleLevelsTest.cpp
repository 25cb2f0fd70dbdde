/*
 * Loads level files from the data folder through LevelManager and checks what arrives with them:
 * the stage settings, the sorting of props, the zombies held back by the stage cache and the
 * number of engine entities. The fixture builds the container first, then adds the engine systems,
 * and last creates the object with the loader, the manager and the ticker. Each test loads a level
 * by its index in the shipped preset and steps a little further before looking. The expected
 * numbers belong to those data files, so editing a sample level can change them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/inject/DIContainer.h"
#include "framework/scene/SceneLoader.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/data/LevelsPreset.h"
#include "game/core/levels/LevelManager.h"
#include "game/core/sorting/LayerSorterSystem.h"
#include "game/core/stage/Cacheable.h"
#include "game/core/stage/CacheSystem.h"
#include "game/core/stage/StageSettings.h"
#include "game/core/stage/StageSettingsSlot.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneFile.h"
#include "platform/camera2d/CameraFollow2D.h"
#include "platform/core/LogSink.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/game/core/stage/StageFixture.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

using Kelmont::KelEngine;
using Vexmire::CameraManager;
using Vexmire::LevelManager;

namespace {

// The sample levels of data/Scenes, loaded the way the game loads them, with the stage cache,
// the sorter system and the settings slot wired through the container.
class SampleLevelsTest : public ::Testing::FreshStateTest {
protected:
    // Runs while the harness member is being initialized, so the data root is already set when
    // SetUp loads the preset.
    static Platform::HarnessOptions Options() {
        Platform::HarnessOptions options;
        options.dataRoot = Testing::SourceDir() + "/data";
        return options;
    }
    void SetUp() override {
        KelEngine::Shutdown();
        // The game makes its delayed-call scenario long before a level comes in; made during the
        // engine's Initialize walk instead, it would shift the walk past the next system.
        Kelmont::KelDelayed::Scenario();
        Platform::SceneManager::SetSceneBuilder([](const std::string& aName) { return Platform::SceneFile::LoadScene(aName); });
        _cameraObject = &StageTest::MakeCameraRig({0.0f, 0.0f, -10.0f}, 60.0f);
        _camera = std::make_shared<CameraManager>("Main Camera");
        _container = std::make_shared<Kelmont::DIContainer>();
        _container->RegisterSingleton(_slot);
        _container->RegisterSingleton(_camera);
        // The container is filled before it becomes the injector, and the systems are added after
        // that, so whatever they ask it for is already registered.
        Kelmont::DI::SetInjector(_container);
        KelEngine::Add<Vexmire::CacheSystem>(Vexmire::CacheSystem::kPriority);
        KelEngine::Add<Vexmire::LayerSorterSystem>(Vexmire::LayerSorterSystem::kPriority);

        Platform::SceneObject& boot = Platform::SceneObject::Create("Game");
        boot.AddComponent<Kelmont::SceneLoader>();
        _manager = &boot.AddComponent<LevelManager>();
        _manager->levelsPreset = Platform::Assets::Load<Vexmire::LevelsPreset>("Data/levels_preset");
        boot.AddComponent<StageTest::EngineTicker>().camera = _camera;
    }
    // The engine goes first, while the injector is still set, so that systems shutting down do so
    // with the container in place.
    void TearDown() override {
        KelEngine::Shutdown();
        Kelmont::DI::SetInjector(nullptr);
    }

    // Uses the replacing call for the first level too, which works with nothing loaded. A failed
    // assertion ends only this helper, not the test that called it.
    void LoadLevel(int aIndex) {
        _manager->UnloadCurrentAndLoad(aIndex);
        ASSERT_TRUE(_harness.StepUntil([&] { return !_manager->IsBusy(); }, 600));
        _harness.Step(10); // past the stage cache's activation
    }
    static Platform::SceneObject& Find(const std::string& aPath) {
        Platform::SceneObject* object = Platform::SceneManager::FindActive(aPath);
        EXPECT_NE(object, nullptr) << aPath;
        return *object;
    }
    // Looks through the loaded scenes in turn and returns the first match, or null. Passing false
    // makes inactive objects count as well, which is needed for zombies that the stage cache has
    // switched off.
    static Platform::SceneObject* FindAny(const std::string& aName) {
        for (Platform::Scene* scene : Platform::SceneManager::Scenes()) {
            if (Platform::SceneObject* found = scene->Find(aName, false))
                return found;
        }
        return nullptr;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Platform::TestHarness _harness{Options()};
    Platform::SceneObject* _cameraObject = nullptr;
    std::shared_ptr<CameraManager> _camera;
    std::shared_ptr<Vexmire::StageSettingsSlot> _slot = std::make_shared<Vexmire::StageSettingsSlot>();
    std::shared_ptr<Kelmont::DIContainer> _container;
    LevelManager* _manager = nullptr;
};

} // namespace

TEST_F(SampleLevelsTest, TheFirstLevelComesInWithItsSettingsSortedPropsAndCachedZombies) {
    Platform::ScopedLogCapture log(false);
    ASSERT_EQ(_manager->TotalLevels(), 12);
    LoadLevel(0);
    // In the shipped preset index 0 is "Level_01", so names run one ahead of indices; index 1 is
    // "Level_02".
    EXPECT_EQ(_manager->LastScene(), "Level_01");
    ASSERT_NE(_slot->Get(), nullptr);
    EXPECT_FLOAT_EQ(_slot->Get()->moneyDropChance, 0.05f);

    auto order = [](const char* aName) { return FindAny(aName)->GetComponent<Platform::SpriteRenderer>()->SortingOrder(); };
    // The crates get consecutive orders starting at 100, with B lowest, so the sequence does not
    // follow their names.
    EXPECT_EQ(order("Crate B"), 100);
    EXPECT_EQ(order("Crate A"), 101);
    EXPECT_EQ(order("Crate C"), 102);

    // The view at the origin reaches columns 0 and 1 of the 5-unit cells; the zombies stand further on.
    Platform::SceneObject* zombieA = FindAny("Zombie A");
    Platform::SceneObject* zombieB = FindAny("Zombie B");
    ASSERT_NE(zombieA, nullptr);
    ASSERT_NE(zombieB, nullptr);
    // The objects exist but are switched off, so the cache holds them back without removing them
    // from the scene.
    EXPECT_FALSE(zombieA->IsActiveSelf());
    EXPECT_FALSE(zombieB->IsActiveSelf());
    // Moves the camera 22 units along x, or 22 / 5 = 4.4 cells from the origin. That brings Zombie
    // A into reach while Zombie B is still too far away.
    _cameraObject->GetTransform().SetPosition({22.0f, 1.0f, -10.0f});
    _harness.Step(3);
    EXPECT_TRUE(zombieA->IsActiveSelf());
    EXPECT_FALSE(zombieB->IsActiveSelf());
    EXPECT_FALSE(log.Contains("[CacheSystem]"));
}

TEST_F(SampleLevelsTest, SwitchingToTheSecondLevelReplacesTheSettings) {
    LoadLevel(0);
    LoadLevel(1);
    EXPECT_EQ(_manager->LastScene(), "Level_02");
    ASSERT_NE(_slot->Get(), nullptr);
    EXPECT_FLOAT_EQ(_slot->Get()->healthCoef, 1.25f);
    EXPECT_EQ(Platform::SceneManager::GetScene("Level_01"), nullptr);
    // 1 + 1 + 3 + 1 + 2 = 8. An entity left over from the first level would push the count higher.
    EXPECT_EQ(KelEngine::EntitiesCount(), 8); // stage, props, three zombies, the spawn point and two triggers
}
