#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

// Walking a node list against the same work over a plain vector, and entities going in and out
// of the engine with node matching.

namespace {

constexpr int kEntities = 100000;

struct Position : Platform::SceneComponent {
    float x = 0.0f;
};
struct Velocity : Platform::SceneComponent {
    float dx = 1.0f;
};
struct Tag : Platform::SceneComponent {};

struct MoverNode : Kelmont::KelNode<> {
    ::Position* Position = nullptr;
    ::Velocity* Velocity = nullptr;
    static constexpr auto Components() { return Kelmont::KelNodeFields(&MoverNode::Position, &MoverNode::Velocity); }
};
struct TaggedNode : Kelmont::KelNode<> {
    ::Tag* Tag = nullptr;
    static constexpr auto Components() { return Kelmont::KelNodeFields(&TaggedNode::Tag); }
};

// 100 000 entities with a position and a velocity, made once for every benchmark.
struct World {
    World() {
        Platform::SceneManager::CreateScene("Bench");
        for (int i = 0; i < kEntities; ++i) {
            Platform::SceneObject& object = Platform::SceneObject::Create("e");
            auto& entity = object.AddComponent<Kelmont::KelEntity>();
            auto& position = object.AddComponent<Position>();
            auto& velocity = object.AddComponent<Velocity>();
            velocity.dx = static_cast<float>(i % 7);
            entities.push_back(&entity);
            plain.push_back({&position, &velocity});
        }
    }
    std::vector<Kelmont::KelEntity*> entities;
    std::vector<std::pair<Position*, Velocity*>> plain;
};

World& TheWorld() {
    static World world;
    return world;
}

// Every entity of the world in the engine while it lives.
struct InEngine {
    InEngine() {
        for (Kelmont::KelEntity* entity : TheWorld().entities) {
            Kelmont::KelEngine::AddEntity(*entity);
        }
    }
    ~InEngine() {
        for (Kelmont::KelEntity* entity : TheWorld().entities) {
            Kelmont::KelEngine::RemoveEntity(*entity);
        }
    }
    InEngine(const InEngine&) = delete;
    InEngine& operator=(const InEngine&) = delete;
};

void BM_PlainVectorWalk(benchmark::State& aState) {
    auto& plain = TheWorld().plain;
    for (auto _ : aState) {
        for (int i = static_cast<int>(plain.size()) - 1; i >= 0; --i) {
            auto& [position, velocity] = plain[static_cast<size_t>(i)];
            position->x += velocity->dx;
        }
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * kEntities);
}
BENCHMARK(BM_PlainVectorWalk)->Unit(benchmark::kMicrosecond);

void BM_NodeListWalk(benchmark::State& aState) {
    auto nodes = Kelmont::KelEngine::GetNodes<MoverNode>();
    const InEngine added;
    for (auto _ : aState) {
        nodes->Walk([](MoverNode& aNode) { aNode.Position->x += aNode.Velocity->dx; });
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * nodes->Count());
}
BENCHMARK(BM_NodeListWalk)->Unit(benchmark::kMicrosecond);

// The floor for any node walk: the list's own node pointers copied into a plain vector.
void BM_NodePointersInAPlainVector(benchmark::State& aState) {
    auto nodes = Kelmont::KelEngine::GetNodes<MoverNode>();
    const InEngine added;
    std::vector<MoverNode*> copy;
    for (int i = 0; i < nodes->Count(); ++i) {
        copy.push_back((*nodes)[i]);
    }
    for (auto _ : aState) {
        for (int i = static_cast<int>(copy.size()) - 1; i >= 0; --i) {
            MoverNode* node = copy[static_cast<size_t>(i)];
            node->Position->x += node->Velocity->dx;
        }
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * nodes->Count());
}
BENCHMARK(BM_NodePointersInAPlainVector)->Unit(benchmark::kMicrosecond);

// The same walk written the way systems index their lists.
void BM_NodeListIndexedWalk(benchmark::State& aState) {
    auto nodes = Kelmont::KelEngine::GetNodes<MoverNode>();
    const InEngine added;
    Kelmont::KelNodeList<MoverNode>& list = *nodes;
    for (auto _ : aState) {
        for (int i = list.Count() - 1; i >= 0; --i) {
            MoverNode* node = list[i];
            node->Position->x += node->Velocity->dx;
        }
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * nodes->Count());
}
BENCHMARK(BM_NodeListIndexedWalk)->Unit(benchmark::kMicrosecond);

// The walk after every entity left the engine and came back kCycles times, as pooled things do:
// the list must be as tight, and the walk as fast, as before the cycles. Reports how much the heap
// in use has grown since before the process's first cycles.
constexpr int kCycles = 50;

// Heap in use, the large blocks the allocator maps on their own included.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_NodeListWalkAfterChurn(benchmark::State& aState) {
    auto nodes = Kelmont::KelEngine::GetNodes<MoverNode>();
    const InEngine added;
    const auto walk = [&] { nodes->Walk([](MoverNode& aNode) { aNode.Position->x += aNode.Velocity->dx; }); };
    walk();
    static const size_t heapBefore = HeapInUse(); // before the first cycles of the process: later runs add theirs

    for (int cycle = 0; cycle < kCycles; ++cycle) {
        for (Kelmont::KelEntity* entity : TheWorld().entities)
            Kelmont::KelEngine::RemoveEntity(*entity);
        for (Kelmont::KelEntity* entity : TheWorld().entities)
            Kelmont::KelEngine::AddEntity(*entity);
        walk();
    }
    const size_t heapAfter = HeapInUse();
    for (auto _ : aState) {
        walk();
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * nodes->Count());
    aState.counters["heap_growth_MiB"] = (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / (1024.0 * 1024.0);
    aState.counters["slots"] = nodes->SlotCount();
}
BENCHMARK(BM_NodeListWalkAfterChurn)->Unit(benchmark::kMicrosecond);

// A component's bytes by value: its float first, then as many bytes as the rest of it takes.
template <class C>
struct Packed {
    float value = 0.0f;
    unsigned char rest[sizeof(C) - sizeof(float)] = {};
};

// The far mark: the same two components stored by value in two dense arrays walked in step, as a
// sparse-set view over them walks.
void BM_DenseArraysWalk(benchmark::State& aState) {
    std::vector<Packed<Position>> positions(kEntities);
    std::vector<Packed<Velocity>> velocities(kEntities);
    for (int i = 0; i < kEntities; ++i)
        velocities[static_cast<size_t>(i)].value = static_cast<float>(i % 7);
    for (auto _ : aState) {
        for (int i = kEntities - 1; i >= 0; --i)
            positions[static_cast<size_t>(i)].value += velocities[static_cast<size_t>(i)].value;
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * kEntities);
}
BENCHMARK(BM_DenseArraysWalk)->Unit(benchmark::kMicrosecond);

// Every entity added (matching the mover family, not the tagged one) and removed again.
void BM_AddRemoveEntities(benchmark::State& aState) {
    auto movers = Kelmont::KelEngine::GetNodes<MoverNode>();
    const auto tagged = Kelmont::KelEngine::GetNodes<TaggedNode>(); // told of every change, matches none
    for (auto _ : aState) {
        const InEngine added;
        benchmark::DoNotOptimize(movers->Count());
    }
    aState.SetItemsProcessed(aState.iterations() * kEntities);
}
BENCHMARK(BM_AddRemoveEntities)->Unit(benchmark::kMillisecond);

// Records each run's CPU time per iteration, to print the walk's cost against the plain loop (CPU
// time: on a shared machine the wall clock also counts the time other processes took).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& aRuns) override {
        // One time per benchmark: the median when runs are repeated, else the single run.
        for (const Run& run : aRuns) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedCPUTime();
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && medians.count(name) == 0) {
                times[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(aRuns);
    }
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

} // namespace

int main(int aArgc, char** aArgv) {
    benchmark::Initialize(&aArgc, aArgv);
    if (benchmark::ReportUnrecognizedArguments(aArgc, aArgv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto plain = reporter.times.find("BM_PlainVectorWalk");
    if (plain != reporter.times.end() && plain->second > 0.0) {
        for (const char* walk :
             {"BM_NodeListWalk", "BM_NodeListWalkAfterChurn", "BM_NodeListIndexedWalk", "BM_NodePointersInAPlainVector"}) {
            const auto found = reporter.times.find(walk);
            if (found != reporter.times.end()) {
                std::printf("%s / BM_PlainVectorWalk = %.2fx (goal: at most 1.30x)\n", walk, found->second / plain->second);
            }
        }
    }
    const auto dense = reporter.times.find("BM_DenseArraysWalk");
    if (dense != reporter.times.end() && dense->second > 0.0) {
        for (const char* walk : {"BM_NodeListWalk", "BM_NodeListWalkAfterChurn"}) {
            const auto found = reporter.times.find(walk);
            if (found != reporter.times.end()) {
                std::printf("%s / BM_DenseArraysWalk = %.2fx (aim: within 2x)\n", walk, found->second / dense->second);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}
