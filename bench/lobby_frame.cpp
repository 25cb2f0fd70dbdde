// A steady frame of the lobby, drawn headless at the default window size: main-thread time per
// frame and heap allocations per frame (operator new calls, counted in this process; the GL
// driver's and SDL's own mallocs are not among them).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "framework/core/KelEngine.h"
#include "framework/pools/KelPool.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/TestHarness.h"

namespace {

std::atomic<int64_t> gAllocations{0};

} // namespace

void* operator new(std::size_t aSize) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(aSize != 0 ? aSize : 1))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t aSize) { return operator new(aSize); }
void operator delete(void* aMemory) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory) noexcept { std::free(aMemory); }
void operator delete(void* aMemory, std::size_t /*aSize*/) noexcept { std::free(aMemory); }
void operator delete[](void* aMemory, std::size_t /*aSize*/) noexcept { std::free(aMemory); }

namespace {

const std::string& DataRoot() {
    static const std::string root = (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();
    return root;
}

bool IsInLobby() {
    auto* service = Kelmont::KelEngine::Get<Vexmire::Service>();
    auto* states = service != nullptr ? service->Get<Vexmire::GameStateService>() : nullptr;
    return states != nullptr && states->State() == Vexmire::GameState::Lobby;
}

void BM_SteadyLobbyFrame(benchmark::State& aState) {
    Platform::HarnessOptions options;
    options.dataRoot = DataRoot();
    auto harness = std::make_unique<Platform::TestHarness>(options);
    auto device = Platform::GraphicsDevice::OpenHeadless(640, 360);
    if (!device) {
        aState.SkipWithError("no headless OpenGL 3.3 context");
        return;
    }
    auto hooks = std::make_unique<Platform::RenderHooks>(*device);
    Platform::ProjectSettings::Current().Load(DataRoot() + "/ProjectSettings.json");
    Platform::ProjectSettings::Current().Apply();
    Platform::Prefs::SetInt("GDPR_Ads", 2); // consent known: no popup waits for a player
    (void)Platform::SceneManager::LoadSceneAsync("Scenes/Boot");
    if (!harness->StepUntil(IsInLobby, 1200)) {
        aState.SkipWithError("the boot did not reach the lobby");
        return;
    }
    harness->Step(300); // the lobby's opening tweens are done
    int64_t frames = 0;
    const int64_t before = gAllocations.load();
    for (auto _ : aState) {
        harness->Step(1);
        device->Finish();
        ++frames;
    }
    aState.counters["allocations_per_frame"] = static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
    hooks.reset();
    harness.reset();
    Kelmont::KelEngine::Shutdown();
    Kelmont::KelPool::Reset();
    device.reset();
}
BENCHMARK(BM_SteadyLobbyFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
