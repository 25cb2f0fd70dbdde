// The headless boot from the boot scene to the Lobby state: wall time per boot and the process's
// peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "framework/core/KelEngine.h"
#include "framework/pools/KelPool.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/testing/TestHarness.h"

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

void BM_BootToLobby(benchmark::State& aState) {
    int64_t frames = 0;
    for (auto _ : aState) {
        Platform::HarnessOptions options;
        options.dataRoot = DataRoot();
        auto harness = std::make_unique<Platform::TestHarness>(options);
        Platform::ProjectSettings::Current().Load(DataRoot() + "/ProjectSettings.json");
        Platform::ProjectSettings::Current().Apply();
        Platform::Prefs::SetInt("GDPR_Ads", 2); // consent known: no popup waits for a player
        (void)Platform::SceneManager::LoadSceneAsync("Scenes/Boot");
        if (!harness->StepUntil(IsInLobby, 1200))
            aState.SkipWithError("the boot did not reach the lobby");
        frames = harness->Frames();
        aState.PauseTiming();
        harness.reset();
        Kelmont::KelEngine::Shutdown();
        Kelmont::KelPool::Reset();
        aState.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    aState.counters["frames"] = static_cast<double>(frames);
    aState.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
