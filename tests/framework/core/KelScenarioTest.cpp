/*
 * Checks how a KelScenario orders, gates, finds, adds and removes the systems it holds. The usual
 * path is to add TracingSystem objects that append to one shared Trace, run a phase on the
 * scenario and compare the trace with the expected order, with Only cutting it down to a single
 * phase. Several tests hang a callback on a system's execute turn, so the scenario is changed in
 * the middle of its own walk. The systems hold the trace by raw pointer, so each test declares it
 * ahead of the scenario and the systems writing to it. The last test looks at random draws instead
 * of order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/KelScenario.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"

using namespace Kelmont;

namespace {

using Trace = std::vector<std::string>;

// A system taking part in every phase, writing "name.phase" for each call.
class TracingSystem : public ISystem,
                      public IInitializeSystem,
                      public IDeinitializeSystem,
                      public IExecuteSystem,
                      public IExecuteFixedSystem,
                      public IExecuteLateSystem,
                      public ICleanupSystem,
                      public IEnableSystem,
                      public IDisableSystem,
                      public IResetSystem {
public:
    TracingSystem() = default;
    TracingSystem(std::string aName, Trace* aTrace) : name(std::move(aName)), trace(aTrace) {}
    void AddedToEngine() override { Write("added"); }
    void RemovedFromEngine() override { Write("removed"); }
    void Initialize() override { Write("ini"); }
    void Deinitialize() override { Write("deini"); }
    void Execute() override {
        // The turn is written down before the callback runs, so it is on record even when the
        // callback removes this very system, and lines caused by the callback come after it.
        Write("exe");
        if (onExecute) {
            onExecute();
        }
    }
    void ExecuteFixed() override { Write("fixed"); }
    void ExecuteLate() override { Write("late"); }
    void Cleanup() override { Write("cleanup"); }
    void Enable() override { Write("enable"); }
    void Disable() override { Write("disable"); }
    void Reset() override { Write("reset"); }

    std::string name;
    // Not owned: the trace must outlive the system, because even a removal writes to it. With a
    // null trace Write does nothing, while onExecute still runs.
    Trace* trace = nullptr;
    std::function<void()> onExecute;

private:
    void Write(const std::string& aPhase) {
        if (trace != nullptr) {
            trace->push_back(name + "." + aPhase);
        }
    }
};

// A scenario that traces its own turn in the execute walk before running its systems.
class TracingScenario : public KelScenario {
public:
    TracingScenario(std::string aName, Trace* aTrace) : KelScenario(std::move(aName)), _trace(aTrace) {}
    void Execute() override {
        _trace->push_back(Name());
        KelScenario::Execute();
    }

private:
    Trace* _trace;
};

// Implements the execute phase alone. Next to a TracingSystem it makes the per-phase counts
// differ, and it can be looked up both by its own type and by IExecuteSystem.
class ExecuteOnly : public ISystem, public IExecuteSystem {
public:
    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override { ++runs; }
    int runs = 0;
};

std::shared_ptr<TracingSystem> Make(const std::string& aName, Trace& aTrace) { return std::make_shared<TracingSystem>(aName, &aTrace); }

// Keeps the lines ending in aSuffix and returns what stands before it: with ".exe", "a.added" is
// dropped and "c.exe" becomes "c". Callers pass the dot as well, since a bare "ini" would also
// match "a.deini". The size test comes first so the unsigned subtraction cannot wrap on a line
// shorter than the suffix, and a line that is nothing but the suffix is left out.
Trace Only(const Trace& aTrace, const std::string& aSuffix) {
    Trace out;
    for (const auto& line : aTrace) {
        if (line.size() > aSuffix.size() && line.compare(line.size() - aSuffix.size(), aSuffix.size(), aSuffix) == 0) {
            out.push_back(line.substr(0, line.size() - aSuffix.size()));
        }
    }
    return out;
}

} // namespace

// Menu to Tweens are added in neither rising nor falling priority, so the expected order cannot
// come from the order of adding. Delayed and Tasks share -1, and Tasks, added second, runs first.
TEST(KelScenario, RunsHigherPriorityFirstAndEqualPrioritiesInReverseOrderOfAdding) {
    // The game's layout under the root: four scenarios, the loader, delayed calls, task managers, tweens.
    Trace trace;
    KelScenario root;
    root.Add(std::make_shared<TracingScenario>("Menu", &trace), 1);
    root.Add(std::make_shared<TracingScenario>("Service", &trace), 2);
    root.Add(std::make_shared<TracingScenario>("Gameplay", &trace), 3);
    root.Add(std::make_shared<TracingScenario>("Player", &trace), 4);
    root.Add(std::make_shared<TracingScenario>("Loader", &trace), 0);
    root.Add(std::make_shared<TracingScenario>("Delayed", &trace), -1);
    root.Add(std::make_shared<TracingScenario>("Tasks", &trace), -1);
    root.Add(std::make_shared<TracingScenario>("Tweens", &trace), -2);
    root.Execute();
    EXPECT_EQ(trace, (Trace{"Player", "Gameplay", "Service", "Menu", "Loader", "Tasks", "Delayed", "Tweens"}));
}

TEST(KelScenario, EveryPhaseRunsEqualPrioritiesInReverseOrderOfAdding) {
    Trace trace;
    KelScenario scenario("S");
    scenario.Add(Make("a", trace), 5);
    scenario.Add(Make("b", trace), 5);
    scenario.Add(Make("c", trace), 9);
    // The order of this list matters: Disable stands after the execute and cleanup phases because
    // a disabled scenario skips those, and their traces would come out empty. Enable follows it
    // and leaves the scenario switched on again.
    const std::vector<std::pair<std::string, std::function<void()>>> phases = {
        {".ini", [&] { scenario.Initialize(); }},   {".deini", [&] { scenario.Deinitialize(); }},
        {".exe", [&] { scenario.Execute(); }},      {".fixed", [&] { scenario.ExecuteFixed(); }},
        {".late", [&] { scenario.ExecuteLate(); }}, {".cleanup", [&] { scenario.Cleanup(); }},
        {".reset", [&] { scenario.Reset(); }},      {".disable", [&] { scenario.Disable(); }},
        {".enable", [&] { scenario.Enable(); }},
    };
    for (const auto& [suffix, run] : phases) {
        // Drops the lines of the phase before, so a failure is tied to the one suffix being
        // checked.
        trace.clear();
        run();
        EXPECT_EQ(Only(trace, suffix), (Trace{"c", "b", "a"})) << suffix;
    }
}

// Lookup runs opposite to the phase walk. Of the priorities 3, 1 and 1, the walk would reach
// `first` last, yet Get returns it: lowest priority first, then earliest added.
TEST(KelScenario, GetFindsTheFirstAddedOfTheLowestPriority) {
    KelScenario scenario;
    auto& later = scenario.Add<ExecuteOnly>(3);
    auto& first = scenario.Add<ExecuteOnly>(1);
    scenario.Add<ExecuteOnly>(1);
    EXPECT_EQ(scenario.Get<ExecuteOnly>(), &first);
    EXPECT_EQ(scenario.Get<IExecuteSystem>(), &first) << "interfaces match too";
    EXPECT_EQ(scenario.Get<TracingSystem>(), nullptr);
    ExecuteOnly* found = nullptr;
    EXPECT_TRUE(scenario.TryGet(found));
    EXPECT_EQ(found, &first);
    TracingSystem* none = nullptr;
    EXPECT_FALSE(scenario.TryGet(none));
    EXPECT_EQ(none, nullptr);
    (void)later;
}

// The gate covers Execute, ExecuteFixed, ExecuteLate and Cleanup. Initialize, Deinitialize and
// Reset still reach the systems of a disabled scenario, so setting up and tearing down do not
// depend on the enabled state.
TEST(KelScenario, DisabledScenarioSkipsOnlyTheGatedPhases) {
    Trace trace;
    KelScenario scenario("S");
    scenario.Add(Make("a", trace));
    scenario.Disable();
    scenario.Disable();
    EXPECT_EQ(Only(trace, ".disable").size(), 2u) << "a second Disable walks the disable systems again";
    EXPECT_FALSE(scenario.IsEnabled());
    trace.clear();
    scenario.Initialize();
    scenario.Deinitialize();
    scenario.Reset();
    scenario.Execute();
    scenario.ExecuteFixed();
    scenario.ExecuteLate();
    scenario.Cleanup();
    EXPECT_EQ(trace, (Trace{"a.ini", "a.deini", "a.reset"}));
    trace.clear();
    scenario.Enable();
    scenario.Execute();
    EXPECT_EQ(trace, (Trace{"a.enable", "a.exe"}));
}

TEST(KelScenario, SystemInSeveralPhasesIsFiledUnderEachOnceAndAddedTwiceRunsTwice) {
    Trace trace;
    KelScenario scenario;
    auto system = Make("a", trace);
    scenario.Add(system, 2);
    scenario.Add(std::make_shared<ExecuteOnly>(), 2);
    // Both systems execute but just the tracing one initializes, hence 2 and 1. A system with many
    // interfaces counts once in each phase, not once per interface.
    EXPECT_EQ(scenario.ExecuteSystemsCount(), 2);
    EXPECT_EQ(scenario.InitializeSystemsCount(), 1);
    scenario.Add(system, 2);
    trace.clear();
    scenario.Execute();
    EXPECT_EQ(trace, (Trace{"a.exe", "a.exe"}));
    trace.clear();
    // Removal goes by the system and not by entry: one call drops both entries of `system`, and
    // the count of 1 left over is the ExecuteOnly.
    scenario.Remove(*system);
    EXPECT_EQ(trace, (Trace{"a.removed"})) << "every entry goes, with one RemovedFromEngine";
    EXPECT_EQ(scenario.SystemsCount(), 1);
}

// Remove does not check membership first: the stranger gets its RemovedFromEngine call and is
// handed back. Removal by type has no object to report on, so it returns null when no system
// matches.
TEST(KelScenario, RemoveOfASystemNeverAddedStillReportsTheRemoval) {
    Trace trace;
    KelScenario scenario;
    auto stranger = Make("x", trace);
    EXPECT_EQ(scenario.Remove(*stranger), stranger);
    EXPECT_EQ(trace, (Trace{"x.removed"}));
    EXPECT_EQ(scenario.Remove<TracingSystem>(), nullptr);
}

TEST(KelScenario, ChangesWhileLockedTakeEffectInOrderAfterTheLastUnlock) {
    Trace trace;
    KelScenario scenario;
    auto a = Make("a", trace);
    auto b = Make("b", trace);
    scenario.Add(a);
    trace.clear();
    // Locks are counted, so two Lock calls need two Unlock calls. Until the second one the count
    // stays at 1: b is not in yet and a is not out. The queue is then worked off in the order of
    // the requests, which puts "b.added" ahead of "a.removed".
    scenario.Lock();
    scenario.Lock();
    scenario.Add(b, 1);
    scenario.Remove(*a);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(scenario.SystemsCount(), 1);
    scenario.Unlock();
    EXPECT_TRUE(trace.empty()) << "still locked once";
    a.reset(); // the pending entry keeps it alive
    scenario.Unlock();
    EXPECT_FALSE(scenario.IsLocked());
    EXPECT_EQ(trace, (Trace{"b.added", "a.removed"}));
    EXPECT_EQ(scenario.Get<TracingSystem>(), b.get());
}

TEST(KelScenario, SystemRemovingItselfLetsTheWalkGoOnWithEachRemainingEntryOnce) {
    Trace trace;
    KelScenario scenario;
    for (const char* name : {"a", "b", "c", "d"}) {
        scenario.Add(Make(name, trace));
    }
    // "c" is the last reference holder after the scenario drops it: it must survive its own turn.
    TracingSystem* c = nullptr;
    // Make's result went straight into Add, so the test has no pointer of its own and searches the
    // entries for "c". The cast holds because every system added here is a TracingSystem.
    for (const auto& entry : scenario.Systems()) {
        if (static_cast<TracingSystem*>(entry.System)->name == "c") {
            c = static_cast<TracingSystem*>(entry.System);
        }
    }
    // The callback is stored inside c, so it captures a raw pointer; a shared_ptr would make c own
    // itself and never be freed. The removal also drops the scenario's reference while this very
    // function is running, so something has to keep c alive until its turn ends.
    c->onExecute = [&scenario, c] { scenario.Remove(*c); };
    trace.clear();
    scenario.Execute();
    EXPECT_EQ(Only(trace, ".exe"), (Trace{"d", "c", "b", "a"}));
    trace.clear();
    scenario.Execute();
    EXPECT_EQ(Only(trace, ".exe"), (Trace{"d", "b", "a"}));
}

TEST(KelScenario, WalkSurvivesASystemRemovingSeveralOthers) {
    // Each row: which system removes which others during its turn; the rest must run once each.
    struct Case {
        const char* name;
        std::string remover;
        std::vector<std::string> removed;
        Trace expected;
    };
    // All five share one priority, so the full walk is e, d, c, b, a. "Above" means already run,
    // "below" still to come. Removing entries above shifts the position of those left: when b
    // drops b, c, d and e, the walk must still reach a, and only once. In the fourth row d has
    // already run when c removes it, so it stays in the expected trace while b does not.
    const std::vector<Case> cases = {
        {"all above and itself", "b", {"b", "c", "d", "e"}, {"e", "d", "c", "b", "a"}},
        {"several below", "d", {"a", "b"}, {"e", "d", "c"}},
        {"everything", "e", {"a", "b", "c", "d", "e"}, {"e"}},
        {"the one below and the one above", "c", {"b", "d"}, {"e", "d", "c", "a"}},
        {"below, from the top", "e", {"a", "c"}, {"e", "d", "b"}},
    };
    for (const auto& row : cases) {
        Trace trace;
        KelScenario scenario;
        // Holds a second reference to each system, so a removed one stays valid and these rows
        // test the walk's position, not object lifetime.
        std::map<std::string, std::shared_ptr<TracingSystem>> systems;
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            systems[name] = Make(name, trace);
            scenario.Add(systems[name]);
        }
        systems[row.remover]->onExecute = [&scenario, &systems, &row] {
            for (const auto& victim : row.removed) {
                scenario.Remove(*systems[victim]);
            }
        };
        scenario.Execute();
        EXPECT_EQ(Only(trace, ".exe"), row.expected) << row.name;
    }
}

TEST(KelScenario, SystemsAddedDuringAWalkNeitherSkipNorRepeatTheOthers) {
    // Each row: the system that adds, the new system's priority, and the order of this walk.
    // The others run at priorities a 1, b 2, c 3; a newcomer below the adder runs in its turn,
    // one above it waits for the next walk.
    struct Case {
        const char* name;
        std::string adder;
        int priority;
        Trace expected;
    };
    // In the second row the newcomer ties with a at priority 1. Being added later it runs ahead of
    // a, which gives c, b, new, a. In the third row it ties with c, whose turn is over, so this
    // walk does not go back for it.
    const std::vector<Case> cases = {
        {"below everything, from the top", "c", 0, {"c", "b", "a", "new"}},
        {"between, from the top", "c", 1, {"c", "b", "new", "a"}},
        {"above, from the middle", "b", 3, {"c", "b", "a"}},
        {"below, from the bottom", "a", 0, {"c", "b", "a", "new"}},
    };
    for (const auto& row : cases) {
        Trace trace;
        KelScenario scenario;
        std::map<std::string, std::shared_ptr<TracingSystem>> systems;
        int priority = 1;
        for (const char* name : {"a", "b", "c"}) {
            systems[name] = Make(name, trace);
            scenario.Add(systems[name], priority++);
        }
        // Limits the adder to one newcomer. Should the walk repeat the adder by mistake, the trace
        // shows that name twice instead of a growing number of "new" lines.
        bool added = false;
        systems[row.adder]->onExecute = [&] {
            if (!added) {
                added = true;
                scenario.Add(Make("new", trace), row.priority);
            }
        };
        scenario.Execute();
        EXPECT_EQ(Only(trace, ".exe"), row.expected) << row.name;
    }
}

TEST(KelScenario, NullSystemIsSkippedWithAWarning) {
    Platform::ScopedLogCapture log;
    KelScenario scenario("S");
    // A null system costs one warning and leaves no entry, so later walks have no null to meet.
    EXPECT_EQ(scenario.Add(nullptr), nullptr);
    EXPECT_EQ(scenario.SystemsCount(), 0);
    EXPECT_EQ(log.Count("null system"), 1);
}

// A system naming a random stream draws from it in every phase; the others keep drawing the
// shared sequence as if it had not drawn at all.
TEST(KelScenario, ASystemsPhasesDrawFromTheRandomStreamItNames) {
    // Both phases draw through Shared(), also when a stream is named. The named stream's numbers
    // can therefore reach `drawn` only if the scenario puts that stream behind Shared() for the
    // length of the call.
    class Drawing : public ISystem, public IExecuteSystem, public IInitializeSystem {
    public:
        explicit Drawing(Platform::Random* aStream) : _stream(aStream) {}
        void AddedToEngine() override {}
        void RemovedFromEngine() override {}
        [[nodiscard]] Platform::Random* RandomStream() const override { return _stream; }
        void Initialize() override { drawn.push_back(Platform::Random::Shared().NextUInt()); }
        void Execute() override { drawn.push_back(Platform::Random::Shared().NextUInt()); }
        std::vector<uint32_t> drawn;

    private:
        Platform::Random* _stream;
    };
    Platform::Random::SeedRun(4);
    // These are copies, taken after seeding and before the scenario runs. Drawing from them later
    // foretells both sequences without moving the generators the systems use.
    Platform::Random shared = Platform::Random::Shared();
    Platform::Random stream = Platform::Random::Stream("Test.System");

    KelScenario scenario("Root");
    auto own = std::make_shared<Drawing>(&Platform::Random::Stream("Test.System"));
    auto plain = std::make_shared<Drawing>(nullptr);
    scenario.Add(own, 2); // runs first
    scenario.Add(plain, 1);
    scenario.Initialize();
    scenario.Execute();

    // A braced list is evaluated from left to right, so the first draw stands for Initialize and
    // the second for Execute. As `own` runs first in both phases, any draw it took from the shared
    // sequence would shift the values expected for `plain`.
    EXPECT_EQ(own->drawn, (std::vector<uint32_t>{stream.NextUInt(), stream.NextUInt()}));
    EXPECT_EQ(plain->drawn, (std::vector<uint32_t>{shared.NextUInt(), shared.NextUInt()}));
}
