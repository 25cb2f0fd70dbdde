#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/localization/LocalizationAsset.h"
#include "framework/utils/KelHash.h"
#include "framework/utils/KelPriorityQueue.h"
#include "framework/utils/KelRandom.h"
#include "framework/utils/KelSorter.h"
#include "platform/core/Random.h"

namespace {

struct Candidate : Kelmont::IPriorityNode {};

} // namespace

// The action system refills a 20-slot queue with the candidates in reach every frame.
static void BM_PriorityQueueFrameRefill(benchmark::State& aState) {
    Platform::Random::Shared().InitState(1);
    std::vector<std::unique_ptr<Candidate>> nodes;
    for (int i = 0; i < 20; ++i)
        nodes.push_back(std::make_unique<Candidate>());
    Kelmont::KelPriorityQueue<Candidate> queue(20);
    for (auto _ : aState) {
        queue.Clear();
        for (auto& node : nodes)
            queue.Enqueue(node.get(), Kelmont::KelRandom::Range(0.0f, 30.0f));
        benchmark::DoNotOptimize(queue.Dequeue());
    }
}
BENCHMARK(BM_PriorityQueueFrameRefill);

// Draw-order and particle sorting: a reused sorter cleared and refilled.
static void BM_SorterRefillAndSort(benchmark::State& aState) {
    Platform::Random::Shared().InitState(2);
    Kelmont::KelSorter<int> sorter;
    const auto count = static_cast<int>(aState.range(0));
    for (auto _ : aState) {
        sorter.Clear();
        for (int i = 0; i < count; ++i)
            sorter.Add(i, Kelmont::KelRandom::Range(-100.0f, 100.0f));
        sorter.Sort(Kelmont::KelSorterOrder::DESC);
        benchmark::DoNotOptimize(sorter[0]);
    }
}
BENCHMARK(BM_SorterRefillAndSort)->Arg(64)->Arg(512);

// A text lookup as a label does it when shown: two-stage search over a table of a thousand keys.
static void BM_LocalizedTextLookup(benchmark::State& aState) {
    Kelmont::KelCSV::Table table{{"Key", "Specialization", "English", "Russian"}};
    for (int i = 0; i < 1000; ++i)
        table.push_back({"K" + std::to_string(i), i % 10 == 0 ? "Touch" : "", "text", "tekst"});
    const auto asset = Kelmont::LocalizationAsset::FromTable(table);
    for (auto _ : aState) {
        benchmark::DoNotOptimize(asset.Get("K777", "Touch"));
    }
}
BENCHMARK(BM_LocalizedTextLookup);

BENCHMARK_MAIN();
