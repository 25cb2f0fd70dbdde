// A steady frame of the lobby, drawn headless at the default window size: main-thread time per
// frame and heap allocations per frame (operator new calls, counted in this process; the GL
// driver's and SDL's own mallocs are not among them).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/LobbyBoot.h"
#include "framework/core/KelEngine.h"
#include "framework/pools/KelPool.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/CountingNew.h"
#include "platform/testing/TestHarness.h"

namespace {

void BM_SteadyLobbyFrame(benchmark::State& aState) {
    Platform::HarnessOptions options;
    options.dataRoot = BenchDataRoot();
    auto harness = std::make_unique<Platform::TestHarness>(options);
    auto device = Platform::GraphicsDevice::OpenHeadless(640, 360);
    if (!device) {
        aState.SkipWithError("no headless OpenGL 3.3 context");
        return;
    }
    auto hooks = std::make_unique<Platform::RenderHooks>(*device);
    LoadBootScene();
    if (!harness->StepUntil(IsInLobby, 1200)) {
        aState.SkipWithError("the boot did not reach the lobby");
        return;
    }
    harness->Step(300); // the lobby's opening tweens are done
    int64_t frames = 0;
    const int64_t before = Platform::CountingNew::Allocations();
    for (auto _ : aState) {
        harness->Step(1);
        device->Finish();
        ++frames;
    }
    aState.counters["allocations_per_frame"] =
        static_cast<double>(Platform::CountingNew::Allocations() - before) / static_cast<double>(frames);
    hooks.reset();
    harness.reset();
    Kelmont::KelEngine::Shutdown();
    Kelmont::KelPool::Reset();
    device.reset();
}
BENCHMARK(BM_SteadyLobbyFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
