// The headless boot from the boot scene to the Lobby state: wall time per boot and the process's
// peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "bench/LobbyBoot.h"
#include "framework/core/KelEngine.h"
#include "framework/pools/KelPool.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/TestHarness.h"

namespace {

void BM_BootToLobby(benchmark::State& aState) {
    int64_t frames = 0;
    for (auto _ : aState) {
        Platform::HarnessOptions options;
        options.dataRoot = BenchDataRoot();
        auto harness = std::make_unique<Platform::TestHarness>(options);
        LoadBootScene();
        if (!harness->StepUntil(IsInLobby, 1200))
            aState.SkipWithError("the boot did not reach the lobby");
        frames = harness->Frames();
        // Teardown stays out of the timing. The engine and the pools are process-wide, so without
        // the shutdown and the reset the next boot would start on what this one left behind.
        aState.PauseTiming();
        harness.reset();
        Kelmont::KelEngine::Shutdown();
        Kelmont::KelPool::Reset();
        aState.ResumeTiming();
    }
    rusage usage{};
    // On Linux ru_maxrss is in KiB and is the high-water mark of the whole process, so it covers
    // every boot so far: 524288 would show as 512 MiB.
    getrusage(RUSAGE_SELF, &usage);
    aState.counters["frames"] = static_cast<double>(frames);
    aState.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
