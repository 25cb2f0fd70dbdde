/*
 * Times two small framework calls: a verbose message under Normal verbosity, and the hash of a
 * short string.
 */
#include <benchmark/benchmark.h>

#include "framework/log/K.h"
#include "framework/utils/KelHash.h"

// A message the verbosity drops must cost no composition.
static void BM_DroppedVerboseMessage(benchmark::State& aState) {
    // Verbosity is shared static state, so it is set before timing starts.
    Kelmont::K::verbosity = Verbosity::Normal;
    for (auto _ : aState) {
        Kelmont::K::Verbose("a verbose trace nobody reads", "[Bench]");
    }
}
BENCHMARK(BM_DroppedVerboseMessage);

static void BM_HashOfPoolName(benchmark::State& aState) {
    for (auto _ : aState) {
        benchmark::DoNotOptimize(Kelmont::KelHash::Get("fx_blood_splash_big"));
    }
}
BENCHMARK(BM_HashOfPoolName);

BENCHMARK_MAIN();
