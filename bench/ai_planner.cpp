#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ai/ISense.h"
#include "framework/ai/KelAIAgent.h"
#include "framework/ai/KelAIPlanner.h"
#include "framework/ai/KelAIScenario.h"
#include "framework/ai/KelAIState.h"
#include "platform/assets/Template.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"

// A plan search over the planner's full size, 32 atoms and 32 actions, whose answer takes six
// steps; and 200 agents ticking at 60 frames a second, each thinking every 0.1 s and planning
// at every think.
//
// On the shared 15-core build machine (release preset, busy): a search about 28 us; the 200
// agents about 1.0 ms a frame, 28.6 searches a frame (the countdown of 0.1 s runs out on every
// seventh 60 Hz frame), about 6 % of a 16.7 ms frame.

namespace {

using namespace Kelmont::AI;

constexpr int kSteps = 6;
constexpr int kNoise = KelAIPlanner::MAX_ACTIONS - kSteps; // actions that each set one atom nobody needs
constexpr int kAgents = 200;

std::string StepAtom(int aIndex) { return "step" + std::to_string(aIndex); }
std::string NoiseAtom(int aIndex) { return "noise" + std::to_string(aIndex); }

/// Six chained steps, each needing the one before, and 26 actions that lead nowhere; the goal
/// wants every step done.
std::shared_ptr<KelAIScenario> FullScenario(std::shared_ptr<Platform::Template> aIdle, std::shared_ptr<Platform::Template> aWork) {
    auto scenario = std::make_shared<KelAIScenario>();
    scenario->SetName("bench_scenario");
    for (int i = 0; i < kSteps; ++i)
        scenario->AddCondition(StepAtom(i));
    for (int i = 0; i < kNoise; ++i)
        scenario->AddCondition(NoiseAtom(i));
    KelAIScenarioGoal goal;
    goal.name = "AllDone";
    goal.isDefault = true;
    for (int i = 0; i < kSteps; ++i) {
        KelAIScenarioAction action;
        action.name = "Do" + std::to_string(i);
        action.isDefault = i == 0;
        action.state = i == 0 ? aWork : aIdle;
        action.cost = 1;
        if (i > 0)
            action.pre.push_back({i - 1, true});
        action.post.push_back({i, true});
        scenario->actions.push_back(action);
        goal.conditions.push_back({i, true});
    }
    for (int i = 0; i < kNoise; ++i) {
        KelAIScenarioAction& action = scenario->actions.emplace_back();
        action.name = "Noise" + std::to_string(i);
        action.state = aIdle;
        action.cost = 1;
        action.post.push_back({kSteps + i, true});
    }
    scenario->goals.push_back(goal);
    return scenario;
}

std::shared_ptr<Platform::Template> StateTemplate(const std::string& aName) {
    std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(aName);
    root->AddComponent<KelAIState>();
    return std::make_shared<Platform::Template>(std::move(root));
}

/// Sets every atom false at each think, so each think plans the whole six steps again.
class ResetSense : public Platform::SceneComponent, public ISense {
public:
    void CollectConditions(KelAIAgent& aAgent, KelAICondition& aWorldState) override {
        aWorldState.BeginUpdate(aAgent.planner);
        for (int i = 0; i < kSteps; ++i)
            aWorldState.Set(StepAtom(i), false);
        for (int i = 0; i < kNoise; ++i)
            aWorldState.Set(NoiseAtom(i), false);
        aWorldState.EndUpdate();
    }
};

void BM_MakePlanSixStepsOver32AtomsAnd32Actions(benchmark::State& aState) {
    const auto scenario = FullScenario(StateTemplate("Idle"), StateTemplate("Work"));
    KelAIPlanner planner;
    planner.LoadScenario(*scenario);
    KelAICondition world;
    for (int i = 0; i < KelAIPlanner::MAX_ATOMS; ++i)
        world.Set(i, false);
    const KelAICondition& goal = *planner.GetDefaultGoal();
    KelAIPlan plan;
    for (auto _ : aState) {
        planner.MakePlan(plan, world, goal);
        benchmark::DoNotOptimize(plan);
    }
    if (!plan.isSuccess || plan.Count() != kSteps)
        aState.SkipWithError("the plan is not six steps long");
}
BENCHMARK(BM_MakePlanSixStepsOver32AtomsAnd32Actions)->Unit(benchmark::kMicrosecond);

// One iteration is one 60 Hz frame of all agents: about a sixth of them think and plan.
void BM_TwoHundredAgentsThinkingEveryTenthOfASecond(benchmark::State& aState) {
    Platform::TestHarness harness;
    const auto scenario = FullScenario(StateTemplate("Idle"), StateTemplate("Work"));
    std::vector<KelAIAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Agent");
        object.SetActive(false);
        object.AddComponent<ResetSense>();
        KelAIAgent& agent = object.AddComponent<KelAIAgent>();
        agent.manualUpdate = true;
        agent.scenario = scenario;
        object.SetActive(true);
        agents.push_back(&agent);
    }
    harness.Step(1); // the agents start
    int searches = 0;
    for (KelAIAgent* agent : agents)
        agent->planner.EventPlanUpdated.Add([&searches](KelAIPlan&) { ++searches; });
    constexpr float kFrame = 1.0f / 60.0f;
    for (auto _ : aState) {
        for (KelAIAgent* agent : agents)
            agent->Execute(kFrame, 1.0f);
    }
    aState.counters["searches/frame"] = static_cast<double>(searches) / static_cast<double>(aState.iterations());
}
BENCHMARK(BM_TwoHundredAgentsThinkingEveryTenthOfASecond)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
