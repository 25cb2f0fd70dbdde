// Frames of Level_01 as a player meets it: booted headless from the boot scene, the level started
// from the lobby (as `--level` does) and playing, the hero standing at its start. Main-thread time
// per frame for the update alone and for the update plus drawing at 1280 x 720 (finished on the
// GPU inside the timing), with the level as built and with a crowd added around the camera: 100
// more target dummies, 200 bullets kept in flight and 2 000 live particles. Also the process's
// peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/BurstParticles.h"
#include "bench/LobbyBoot.h"
#include "framework/core/KelEngine.h"
#include "framework/effects/KelEffectEngine.h"
#include "framework/pools/KelPool.h"
#include "game/player/combat/Bullet.h"
#include "game/ui/menus/lobby/LobbyController.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/Template.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"

namespace {

constexpr int kExtraDummies = 100;
constexpr size_t kBullets = 200;
// A pool of the pistol's bullet, twice the bullets kept flying: those that hit something spend
// their afterglow out of the pool.
constexpr const char* kBenchBullet = "BenchBullet";

// The crowd: extra dummies dropped around the camera, bullets kept flying in the sky above the
// hero (a long life, so that only a hit retires one; refilled each frame) and one burst of
// particles over the picture.
class Crowd {
public:
    bool Add() {
        const Platform::Camera* camera = Platform::Camera::Main();
        if (camera == nullptr)
            return false;
        _centre = camera->GetTransform().Position();
        const auto dummy = Platform::Assets::Load<Platform::Template>("Prefabs/Level/TargetDummy");
        if (!dummy)
            return false;
        std::uniform_real_distribution<float> x(-8.0f, 8.0f);
        std::uniform_real_distribution<float> y(1.0f, 6.0f);
        for (int i = 0; i < kExtraDummies; ++i)
            Platform::Instantiate(*dummy).GetTransform().SetPosition(_centre + Platform::Vec3(x(_random), y(_random), 0.0f));
        const auto pistolBullet = Platform::Assets::Load<Platform::Template>("Prefabs/Pools/Ammunition/PistolBullet");
        if (!pistolBullet)
            return false;
        std::unique_ptr<Platform::SceneObject> bullet = Platform::CopyDetached(pistolBullet->Root());
        bullet->SetName(kBenchBullet);
        AddBenchPool(std::make_shared<Platform::Template>(std::move(bullet)), static_cast<int>(2 * kBullets));
        AddBurstEffect(nullptr);
        (void)Kelmont::KelEffectEngine::GetEffect(kBurstEffect, _centre, 0.0f);
        KeepBulletsFlying();
        return true;
    }

    void KeepBulletsFlying() {
        std::uniform_real_distribution<float> x(-10.0f, 10.0f);
        std::uniform_real_distribution<float> y(5.0f, 9.0f);
        std::uniform_real_distribution<float> angle(0.35f, 2.8f); // upwards, away from the ground
        std::erase_if(_flying, [](const Vexmire::Bullet* aBullet) { return !aBullet->Alive; });
        while (_flying.size() < kBullets) {
            const Platform::Vec3 at = _centre + Platform::Vec3(x(_random), y(_random), 0.0f);
            auto* bullet = Kelmont::KelPool::Get<Vexmire::Bullet>(kBenchBullet, at);
            if (bullet == nullptr)
                break; // every pooled bullet is out, some in their afterglow
            bullet->lifeTime = 1.0e6f;
            bullet->Execute({at.x, at.y}, angle(_random), 0.05f, 0.0f, 0.0f);
            _flying.push_back(bullet);
        }
    }

    [[nodiscard]] size_t Flying() const { return _flying.size(); }

private:
    std::mt19937 _random{20261228};
    Platform::Vec3 _centre;
    std::vector<Vexmire::Bullet*> _flying;
};

// The level frame of the arguments: range(0) 1 draws, range(1) 1 adds the crowd.
void BM_Level01Frame(benchmark::State& aState) {
    const bool draw = aState.range(0) != 0;
    const bool crowd = aState.range(1) != 0;
    Platform::HarnessOptions options;
    options.dataRoot = BenchDataRoot();
    auto harness = std::make_unique<Platform::TestHarness>(options);
    std::unique_ptr<Platform::GraphicsDevice> device;
    std::unique_ptr<Platform::RenderHooks> hooks;
    if (draw) {
        device = Platform::GraphicsDevice::OpenHeadless(1280, 720);
        if (!device) {
            aState.SkipWithError("no headless OpenGL 3.3 context");
            return;
        }
        hooks = std::make_unique<Platform::RenderHooks>(*device);
    }
    Vexmire::LobbyController::RequestSceneAtLobby("Level_01");
    LoadBootScene();
    if (!harness->StepUntil([] { return IsInGameState(Vexmire::GameState::Gameplay); }, 3000)) {
        aState.SkipWithError("Level_01 did not start playing");
        return;
    }
    harness->Step(600); // the set piece ahead of the hero has played out, the level is steady
    Crowd extra;
    if (crowd && !extra.Add()) {
        aState.SkipWithError("the crowd could not be added");
        return;
    }
    harness->Step(60);
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(aState.max_iterations));
    for (auto _ : aState) {
        const auto start = std::chrono::steady_clock::now();
        if (crowd)
            extra.KeepBulletsFlying();
        harness->Step(1);
        if (device)
            device->Finish();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2), frameMs.end());
    aState.counters["median_frame_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    aState.counters["entities"] = Kelmont::KelEngine::EntitiesCount();
    aState.counters["scene_objects"] = static_cast<double>(Platform::SceneManager::ObjectCount());
    aState.counters["bullets_flying"] = static_cast<double>(extra.Flying());
    aState.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    hooks.reset();
    harness.reset();
    Kelmont::KelEngine::Shutdown();
    Kelmont::KelPool::Reset();
    device.reset();
}
BENCHMARK(BM_Level01Frame)
    ->ArgNames({"draw", "crowd"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

} // namespace

BENCHMARK_MAIN();
