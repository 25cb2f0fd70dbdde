/*
 * Loads the first level through the scene loader and level manager, then wears down three of its
 * crates and checks that the drawn sprite follows their health. The set-up runs from the outside
 * in: harness and data root, project settings, scene builder, the engine's visual state system,
 * then a boot object that carries the loader and the manager. After the load, data flows from a
 * health value through one engine step into the crate's sprite renderer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/scene/SceneLoader.h"
#include "game/core/data/LevelsPreset.h"
#include "game/core/levels/LevelManager.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/VisualState.h"
#include "game/player/combat/VisualStateSystem.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/LogSink.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/game/player/combat/CombatFixture.h"
#include "tests/support/TestSupport.h"

using Kelmont::KelEngine;
using namespace Vexmire;

namespace {

Platform::HarnessOptions DataOptions() {
    Platform::HarnessOptions options;
    options.dataRoot = Testing::SourceDir() + "/data";
    return options;
}

// Searches the loaded scenes in turn and gives the first match, or null when none of them holds
// the name.
Platform::SceneObject* FindAny(const std::string& aName) {
    for (Platform::Scene* scene : Platform::SceneManager::Scenes()) {
        if (Platform::SceneObject* found = scene->Find(aName, false))
            return found;
    }
    return nullptr;
}

} // namespace

// Level_01 loaded as the game loads it: its crates are entities with a health and four looks, and
// hits show the cracks.
TEST(SampleCrates, TheFirstLevelsCratesCrackAsTheyAreHit) {
    // The engine is reached through static calls and outlives a test body, so it is shut down at
    // both ends.
    KelEngine::Shutdown();
    Platform::TestHarness harness(DataOptions());
    // The level's objects stand on named layers.
    Platform::ProjectSettings settings;
    ASSERT_TRUE(settings.Load(Testing::SourceDir() + "/data/ProjectSettings.json"));
    settings.Apply();
    Kelmont::KelDelayed::Scenario();
    // Must be set before the load is asked for, since the manager gives no builder of its own
    // here.
    Platform::SceneManager::SetSceneBuilder([](const std::string& aName) { return Platform::SceneFile::LoadScene(aName); });
    KelEngine::Add(std::make_shared<VisualStateSystem>(), VisualStateSystem::kPriority);
    Platform::SceneObject& boot = Platform::SceneObject::Create("Game");
    boot.AddComponent<Kelmont::SceneLoader>();
    auto& manager = boot.AddComponent<LevelManager>();
    manager.levelsPreset = Platform::Assets::Load<LevelsPreset>("Data/levels_preset");
    boot.AddComponent<CombatTest::EngineTicker>();
    // Opened just before the load, so the count of asset messages below covers the loading and the
    // steps after it.
    Platform::ScopedLogCapture log(false);
    manager.UnloadCurrentAndLoad(0);
    // Loading spreads over frames. The wait ends as soon as the manager is idle, and the test
    // stops here if 600 steps were not enough.
    ASSERT_TRUE(harness.StepUntil([&] { return !manager.IsBusy(); }, 600));
    harness.Step(2);
    EXPECT_EQ(log.Count("[Assets]"), 0);

    for (const char* name : {"Crate A", "Crate B", "Crate C"}) {
        Platform::SceneObject* crate = FindAny(name);
        ASSERT_NE(crate, nullptr) << name;
        Health* health = crate->GetComponent<Health>();
        const VisualState* state = crate->GetComponent<VisualState>();
        const auto* renderer = crate->GetComponent<Platform::SpriteRenderer>();
        ASSERT_TRUE(health != nullptr && state != nullptr && renderer != nullptr) << name;
        ASSERT_EQ(state->sprites.size(), 4u) << name;
        // Sprites run from most broken to intact, so index 3 belongs to full health.
        const char* looks[] = {"Crate_Crack3", "Crate_Crack2", "Crate_Crack1", "Crate"};
        for (size_t i = 0; i < 4; ++i) {
            ASSERT_NE(state->sprites[i], nullptr) << name;
            EXPECT_EQ(state->sprites[i]->GetName(), looks[i]) << name;
        }
        EXPECT_EQ(health->Total(), 90.0f) << name;
        EXPECT_EQ(renderer->GetSprite()->GetName(), state->sprites[3]->GetName()) << name << " starts intact";
        // Pistol hits of 25: each one shows the next crack.
        for (int hit = 1; hit <= 3; ++hit) {
            // Of 90, the hits leave 65, 40 and 15. Times 4 sprites over 90 that is 2.9, 1.8 and
            // 0.7, which rounds down to sprites 2, 1 and 0.
            health->SetValue(health->Value() - 25.0f);
            harness.Step(1);
            EXPECT_EQ(renderer->GetSprite(), state->sprites[static_cast<size_t>(3 - hit)]) << name << " after hit " << hit;
        }
    }
    KelEngine::Shutdown();
}
