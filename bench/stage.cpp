/*
 * Measures the stage cache and the layer sorter on one synthetic level. The level is built on
 * first use and shared by all three benchmarks, which reach its system and sorter through
 * TheLevel. Whatever one of them changes in it, such as cells opened by the whole-grid case, is
 * therefore still there for those that run later.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/sorting/LayerSorter.h"
#include "game/core/sorting/SortRect.h"
#include "game/core/stage/Cacheable.h"
#include "game/core/stage/CacheSystem.h"
#include "game/core/stage/StageCache.h"
#include "platform/core/Time.h"
#include "platform/camera2d/CameraFollow2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

// The stage cache's per-frame cost while the view stays in its corner cells, opening a whole
// level's cells, and re-sorting a layer of props that did not move (no renderer is written).

namespace {

constexpr int kCacheables = 2000;
constexpr int kProps = 300;

// The constructor's order matters: the camera objects exist before the manager that is given their
// name, the cache system has its camera before it joins the engine, and the engine is initialized
// once every entity has been added.
struct Level {
    Level() {
        Platform::SceneManager::CreateScene("Bench");
        Platform::SceneObject& rig = Platform::SceneObject::Create("Camera Dummy");
        Platform::SceneObject& camera = Platform::SceneObject::Create("Main Camera", &rig.GetTransform());
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({20.0f, 10.0f, -10.0f});
        camera.AddComponent<Platform::Camera>();
        camera.AddComponent<Platform::CameraFollow2D>().updateMode = Platform::CameraUpdate2D::Manual;
        manager = std::make_shared<Vexmire::CameraManager>("Main Camera");
        manager->Update();
        system = std::make_shared<Vexmire::CacheSystem>();
        system->Camera = manager;
        Kelmont::KelEngine::Add(system, Vexmire::CacheSystem::kPriority);
        Platform::SceneObject& stage = Platform::SceneObject::Create("Stage");
        auto& cache = stage.AddComponent<Vexmire::StageCache>();
        // The grid size is set before the stage's entity is handed to the engine.
        cache.cols = 40;
        cache.rows = 8;
        Kelmont::KelEngine::AddEntity(stage.AddComponent<Kelmont::KelEntity>());
        for (int i = 0; i < kCacheables; ++i) {
            Platform::SceneObject& object = Platform::SceneObject::Create("Zombie");
            // As 40 divides 200, x also fixes y: objects 45 and 245 both stand at (45, 5). The
            // 2000 objects thus share 200 points, ten on each.
            object.GetTransform().SetPosition({static_cast<float>(i % 200), static_cast<float>(i % 40), 0.0f});
            object.AddComponent<Vexmire::Cacheable>();
            Kelmont::KelEngine::AddEntity(object.AddComponent<Kelmont::KelEntity>());
        }
        Platform::SceneObject& props = Platform::SceneObject::Create("Props");
        sorter = &props.AddComponent<Vexmire::LayerSorter>();
        for (int i = 0; i < kProps; ++i) {
            Platform::SceneObject& prop = Platform::SceneObject::Create("Prop", &props.GetTransform());
            // Six rows of fifty: prop 120 is at x = 20 * 0.7 = 14, y = 2.
            prop.GetTransform().SetPosition({static_cast<float>(i % 50) * 0.7f, static_cast<float>(i / 50), 0.0f});
            prop.AddComponent<Platform::SpriteRenderer>();
            prop.AddComponent<Vexmire::SortRect>();
        }
        // Sorted once here, so that the benchmark's own sorts start from an order already settled.
        sorter->Sort();
        Kelmont::KelEngine::Initialize();
        for (int i = 0; i < 60; ++i) {
            // Sixty frames make one second of game time; dividing by 60.0 keeps the fraction, so
            // frame 30 starts at 0.5.
            Platform::Time::BeginFrame(1.0 / 60.0, i / 60.0);
            Kelmont::KelEngine::Execute(); // past the activation delay; the view's cells are open
        }
    }
    std::shared_ptr<Vexmire::CameraManager> manager;
    std::shared_ptr<Vexmire::CacheSystem> system;
    // Not owned: the sorter is a component of the Props object and is valid only as long as that
    // object lives.
    Vexmire::LayerSorter* sorter = nullptr;
};

Level& TheLevel() {
    // A function-local static is built at the first call, which each benchmark makes before its
    // loop, so the setup is not timed.
    static Level level;
    return level;
}

void BM_CacheSystemStillView(benchmark::State& aState) {
    Level& level = TheLevel();
    for (auto _ : aState) {
        level.system->Execute();
    }
}
BENCHMARK(BM_CacheSystemStillView);

void BM_CacheSystemOpenWholeGrid(benchmark::State& aState) {
    Level& level = TheLevel();
    for (auto _ : aState) {
        // The rectangle spans x 0 to 200 and y 0 to 40, which takes in every cacheable placed
        // above.
        level.system->CreateObjectsInRect(0.0f, 40.0f, 200.0f, 0.0f); // opened once, then every cell is skipped
    }
}
BENCHMARK(BM_CacheSystemOpenWholeGrid);

void BM_LayerSorterResortUnchanged(benchmark::State& aState) {
    Level& level = TheLevel();
    for (auto _ : aState) {
        level.sorter->Sort();
    }
    // Counts props rather than sorts, so the rate reads as props per second.
    aState.SetItemsProcessed(aState.iterations() * kProps);
}
BENCHMARK(BM_LayerSorterResortUnchanged);

} // namespace

BENCHMARK_MAIN();
