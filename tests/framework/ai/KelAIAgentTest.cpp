/*
 * Runs an AI agent on small scenarios and checks which state it enters, when it thinks and how it
 * copes with an incomplete setup. A tick executes the current state, then the senses fill the
 * world state, and the planner picks the action whose state comes next. States and senses write to
 * one shared journal, so most checks compare its exact order. The agent has to be woken, given its
 * sense atoms and stepped once to start before a test ticks it by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ai/KelAIAgent.h"
#include "framework/utils/KelRandom.h"
#include "platform/core/LogSink.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/framework/ai/AiTestSupport.h"
#include "tests/support/FreshStateTest.h"

using namespace Kelmont::AI;
using AiTests::Journal;
using AiTests::StateTemplate;
using AiTests::TraceSense;
using AiTests::TraceState;

// Registration makes the types' descriptions known to the platform; finishOnExecute is described
// as serialized so that a state copied from a template keeps it.
PLATFORM_REGISTER_TYPE(AiTests::TraceState)
PLATFORM_REGISTER_TYPE(AiTests::TraceSense)

namespace {

using Trace = std::vector<std::string>;

class KelAIAgentTest : public ::Testing::FreshStateTest {
protected:
    // The journal is one static list for the whole process, so entries of an earlier test would
    // otherwise spoil the exact comparisons.
    void SetUp() override { Journal().clear(); }

    /// An agent on "Zombie", woken but not started; with aSense a TraceSense comes first.
    KelAIAgent& Wake(std::shared_ptr<KelAIScenario> aScenario, bool aSense = true, bool aManual = true, float aInterval = 0.0f) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Zombie");
        // The object stays inactive while it is put together, so the agent wakes only when its
        // sense, scenario and interval are in place.
        object.SetActive(false);
        // Without a sense the member keeps its old value, so such a test must not use it.
        if (aSense)
            sense = &object.AddComponent<TraceSense>();
        KelAIAgent& agent = object.AddComponent<KelAIAgent>();
        agent.manualUpdate = aManual;
        agent.thinkInterval = aInterval;
        agent.scenario = std::move(aScenario);
        object.SetActive(true);
        return agent;
    }
    /// Wakes and starts an agent whose sense reports aSee and done = false.
    KelAIAgent& Start(std::shared_ptr<KelAIScenario> aScenario, bool aSee) {
        KelAIAgent& agent = Wake(std::move(aScenario));
        // The atoms have to be set before the step below, because the agent already senses and
        // plans as it starts. Tests rely on this order: index 0 is "see" and index 1 is "done".
        sense->atoms = {{"see", aSee}, {"done", false}};
        harness.Step(1);
        return agent;
    }
    static std::string StateName(const KelAIAgent& aAgent) { return aAgent.State() != nullptr ? aAgent.State()->GetName() : "none"; }

    Platform::TestHarness harness;
    TraceSense* sense = nullptr;
};

} // namespace

TEST_F(KelAIAgentTest, StartsInTheDefaultStateAndSwitchesOnTheNextTick) {
    KelAIAgent& agent = Start(AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase")), false);
    // The states are created up front, before the default one is entered and the first think runs.
    // Rush has no entry of its own because it uses Chase's template.
    EXPECT_EQ(Journal(), (Trace{"Idle:Create:Zombie", "Chase:Create:Zombie", "Idle:Enter", "Sense"}));
    EXPECT_EQ(StateName(agent), "Idle");
    ASSERT_NE(agent.Goal(), nullptr);
    EXPECT_EQ(agent.Goal()->name, "Win");
    // With "see" false neither Chase nor Rush may run, so nothing can make "done" true.
    EXPECT_FALSE(agent.currentPlan.isSuccess);

    Journal().clear();
    sense->atoms[0].second = true;
    agent.Execute(0.1f, 1.0f); // the think switches; Chase runs from the next tick
    agent.Execute(0.1f, 1.0f); // an interruptible state the plan names again stays
    EXPECT_EQ(Journal(), (Trace{"Idle:Execute", "Sense", "Idle:Exit", "Chase:Enter", "Chase:Execute", "Sense"}));
    EXPECT_TRUE(agent.currentPlan.isSuccess);
    // Chase and Rush both reach the goal, and the plan takes Chase because it costs 1 against 5.
    EXPECT_EQ(agent.currentPlan[0], "Chase");

    // The goal already holds: the plan is empty and the default state takes over.
    Journal().clear();
    sense->atoms[1].second = true;
    agent.Execute(0.1f, 1.0f);
    EXPECT_EQ(Journal(), (Trace{"Chase:Execute", "Sense", "Chase:Exit", "Idle:Enter"}));
    EXPECT_TRUE(agent.currentPlan.isSuccess);
    // A successful plan may be empty, so success alone does not mean that there is an action to
    // read at index 0.
    EXPECT_EQ(agent.currentPlan.Count(), 0);
}

TEST_F(KelAIAgentTest, AFinishedStateNamedAgainIsExitedResetAndEntered) {
    auto chase = StateTemplate("Chase", [](TraceState& aState) { aState.finishOnExecute = true; });
    KelAIAgent& agent = Start(AiTests::ChaseScenario(StateTemplate("Idle"), chase), true);
    ASSERT_EQ(StateName(agent), "Chase");
    Journal().clear();
    agent.Execute(0.1f, 1.0f);
    // The state finishes during Execute, and the think of the same tick names it again. A plain
    // "Chase:Enter" shows that the finished flag was cleared before entering; otherwise the entry
    // would read "Chase:Enter(finished)".
    EXPECT_EQ(Journal(), (Trace{"Chase:Execute", "Sense", "Chase:Exit", "Chase:Enter"}));
    ASSERT_EQ(StateName(agent), "Chase");
    EXPECT_FALSE(agent.State()->IsFinished(agent, agent.worldState));
}

TEST_F(KelAIAgentTest, AnUnfinishedStateThatMayNotBeInterruptedBlocksPlanningWhileSensesRun) {
    auto chase = StateTemplate("Chase", [](TraceState& aState) { aState.AllowInterrupting(false); });
    KelAIAgent& agent = Start(AiTests::ChaseScenario(StateTemplate("Idle"), chase), true);
    ASSERT_EQ(StateName(agent), "Chase");
    EXPECT_FALSE(agent.State()->AllowInterrupting()); // the copy took the template's setting
    int searches = 0;
    // Counts searches and not just state changes, so a plan made and then ignored would be noticed
    // as well. It is added after the start, which does its own search.
    agent.planner.EventPlanUpdated.Add([&](KelAIPlan&) { ++searches; });
    sense->atoms[0].second = false; // a plan would now pick Idle
    Journal().clear();
    for (int i = 0; i < 3; ++i)
        agent.Execute(0.1f, 1.0f);
    EXPECT_EQ(Journal(), (Trace{"Chase:Execute", "Sense", "Chase:Execute", "Sense", "Chase:Execute", "Sense"}));
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(StateName(agent), "Chase");
}

TEST_F(KelAIAgentTest, ActionsWithOneTemplateShareOneState) {
    auto chase = StateTemplate("Chase");
    KelAIAgent& agent = Start(AiTests::ChaseScenario(StateTemplate("Idle"), chase), false);
    // Three actions but two templates, so two states.
    ASSERT_EQ(agent.States().size(), 2u); // Chase and Rush share Chase's state
    EXPECT_TRUE(agent.ContainsState("Chase"));
    // States are looked up by the name of their template's root, not by the action's name.
    EXPECT_FALSE(agent.ContainsState("Rush"));
    const Platform::SceneObject& zombie = agent.GetSceneObject();
    // Each state lives on its own child object, in the order of the actions, and only the current
    // one is active.
    ASSERT_EQ(zombie.Children().size(), 2u);
    EXPECT_TRUE(zombie.Children()[0]->IsActiveSelf()); // Idle, the current state
    EXPECT_FALSE(zombie.Children()[1]->IsActiveSelf());
    EXPECT_EQ(zombie.Children()[1]->GetName(), "Chase");
}

TEST_F(KelAIAgentTest, AManualAgentTicksOnlyThroughExecuteAndAnOtherOnEveryFrame) {
    KelAIAgent& manual = Start(AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase")), false);
    Journal().clear();
    harness.Step(5);
    // Five frames pass without an entry, although the agent has already started.
    EXPECT_EQ(Journal(), Trace{});
    manual.Execute(0.1f, 1.0f);
    EXPECT_EQ(Journal(), (Trace{"Idle:Execute", "Sense"}));

    // The first agent is removed, with a frame to complete it, before the second wakes, as both
    // would write to the same journal.
    Platform::Destroy(&manual.GetSceneObject());
    harness.Step(1);
    KelAIAgent& own = Wake(AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase")), true, false);
    sense->atoms = {{"see", false}, {"done", false}};
    harness.Step(1);
    // Drops the entries of the start, so that two frames leave exactly two ticks; with an interval
    // of 0 each tick also thinks.
    Journal().clear();
    harness.Step(2);
    EXPECT_EQ(Journal(), (Trace{"Idle:Execute", "Sense", "Idle:Execute", "Sense"}));
    EXPECT_FALSE(own.IsIdle());
}

TEST_F(KelAIAgentTest, ThinksAtStartThenAfterARandomFirstCountdown) {
    constexpr float kInterval = 0.1f;
    constexpr float kTick = 0.01f;
    // The countdown is the next draw of the shared generator; take it ahead and put the state back.
    const Platform::Random::State before = Platform::Random::Shared().GetState();
    const float first = Kelmont::KelRandom::Range(0.0f, kInterval);
    Platform::Random::Shared().SetState(before);
    ASSERT_GE(first, 0.0f);
    ASSERT_LE(first, kInterval);

    // Nothing else may draw from the shared generator between restoring its state and the agent's
    // own draw, or the countdown would differ from the one taken ahead.
    KelAIAgent& agent = Wake(AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase")), true, true, kInterval);
    sense->atoms = {{"see", false}, {"done", false}};
    harness.Step(1);
    auto thinks = [] { return std::count(Journal().begin(), Journal().end(), "Sense"); };
    EXPECT_EQ(thinks(), 1);

    // The ticks at which the countdown drops below 0, counted as the agent counts.
    std::vector<int> expected;
    float countdown = first;
    for (int tick = 1; tick <= 30; ++tick) {
        // Repeats the agent's float subtraction step by step, since a division could round
        // differently. A first countdown of 0.035 runs 0.025, 0.015, 0.005, -0.005, so the think
        // falls on tick 4.
        countdown -= kTick;
        if (countdown < 0.0f) {
            // The countdown restarts at the full interval and the overshoot is dropped. Ten ticks
            // then bring it to about 0, so rounding decides whether the next think comes after ten
            // or eleven.
            countdown = kInterval;
            expected.push_back(tick);
        }
    }
    // Even a first countdown of 0.1 is below 0 by tick 11, and a second by tick 22, so 30 ticks
    // always hold two thinks.
    ASSERT_GE(expected.size(), 2u);
    EXPECT_LE(expected[0], 11);
    std::vector<int> seen;
    for (int tick = 1; tick <= 30; ++tick) {
        const auto count = thinks();
        agent.Execute(kTick, 1.0f);
        if (thinks() > count)
            seen.push_back(tick);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(KelAIAgentTest, AFailedSearchWithAPartialPlanEntersItsFirstActionsState) {
    auto scenario = AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase"));
    // Look only makes "see" true, which Chase would need but which does not reach the goal by
    // itself.
    scenario->actions.push_back(AiTests::Action("Look", StateTemplate("Look"), 1, {}, {{0, true}}));
    // Removes positions 1 and 2, Chase and Rush, and leaves Idle and Look.
    scenario->actions.erase(scenario->actions.begin() + 1, scenario->actions.begin() + 3); // nothing reaches done
    KelAIAgent& agent = Start(scenario, false);
    EXPECT_FALSE(agent.currentPlan.isSuccess);
    EXPECT_EQ(agent.currentPlan.Count(), 1);
    EXPECT_EQ(agent.currentPlan[0], "Look");
    // The agent follows the first action of a failed plan too, instead of falling back to its
    // default state.
    EXPECT_EQ(StateName(agent), "Look");
}

TEST_F(KelAIAgentTest, AStateNotFoundLeavesNoStateUntilTheNextThinkEntersTheDefault) {
    KelAIAgent& agent = Start(AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase")), false);
    Platform::ScopedLogCapture log;
    Journal().clear();
    agent.SetState("Nope", false);
    EXPECT_TRUE(log.Contains("Can't find state `Nope` for `Zombie` AI Agent."));
    // The old state is left even though the new one is not found, so the agent is briefly without
    // a state.
    EXPECT_EQ(agent.State(), nullptr);
    agent.Execute(0.1f, 1.0f); // no state to run; the think enters the default
    // There is no "Idle:Execute" because the tick began without a state. With "see" false the
    // search finds no action, which brings the default back.
    EXPECT_EQ(Journal(), (Trace{"Idle:Exit", "Sense", "Idle:Enter"}));
    agent.Execute(0.1f, 1.0f);
    EXPECT_EQ(StateName(agent), "Idle");
}

TEST_F(KelAIAgentTest, AnIncompleteSetupIsReportedAndLeavesTheAgentIdle) {
    struct Row {
        const char* name;
        // A function and not a finished scenario, so each row builds its own templates and can
        // alter them without touching the other rows.
        std::function<std::shared_ptr<KelAIScenario>()> scenario;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"no scenario", [] { return std::shared_ptr<KelAIScenario>(); }, "Have no specified AI Scenario for `Zombie` object."},
        {"no default action",
         [] {
             auto scenario = AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase"));
             scenario->actions[0].isDefault = false;
             return scenario;
         },
         "Can't find default action for `Zombie` AI Agent."},
        {"no default goal",
         [] {
             auto scenario = AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase"));
             scenario->goals[0].isDefault = false;
             return scenario;
         },
         "Can't find default goal for `Zombie` AI Agent."},
        {"an action without a template",
         [] {
             auto scenario = AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase"));
             // Chase and Rush share a template, so both lose it; the expected message names Chase,
             // the first of them.
             scenario->actions[1].state = nullptr;
             scenario->actions[2].state = nullptr;
             return scenario;
         },
         "AI Scenario `chase_scenario` have no state for action `Chase`."},
        {"a template without a state",
         [] {
             return AiTests::ChaseScenario(StateTemplate("Idle"),
                                           std::make_shared<Platform::Template>(Platform::SceneObject::CreateDetached("Broken")));
         },
         "GameObject `Broken` do not have `KelAIState`!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Journal().clear();
        Platform::ScopedLogCapture log;
        KelAIAgent& agent = Wake(row.scenario());
        sense->atoms = {{"see", true}, {"done", false}};
        harness.Step(1);
        // An idle agent has to ignore every way in: the frame above, a manual tick, a direct think
        // and a request for the default state.
        agent.Execute(1.0f, 1.0f);
        agent.Think();
        agent.SetDefaultState();
        EXPECT_TRUE(log.Contains(row.message));
        EXPECT_TRUE(agent.IsIdle());
        EXPECT_EQ(agent.State(), nullptr);
        // Nothing entered or sensed.
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Sense"), 0);
        // Only entering is ruled out; "Create" entries may be present, since some rows still have
        // usable templates.
        EXPECT_EQ(std::count_if(Journal().begin(), Journal().end(),
                                [](const std::string& aEntry) { return aEntry.find(":Enter") != std::string::npos; }),
                  0);
        // The agent is removed before the next row wakes another object of the same name.
        Platform::Destroy(&agent.GetSceneObject());
        harness.Step(1);
    }
}

TEST_F(KelAIAgentTest, AnAgentWithoutSensesWarnsAndPlansOnAnUnfilledWorld) {
    Platform::ScopedLogCapture log;
    KelAIAgent& agent = Wake(AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase")), false);
    harness.Step(1);
    EXPECT_TRUE(log.Contains("AIAgent `Zombie` have no sensors for collection conditions of the world state."));
    // Missing senses bring only a warning; unlike the faults in the setup test, they do not make
    // the agent idle.
    EXPECT_FALSE(agent.IsIdle());
    // The goal atom was never set, so it counts as met: the default state stays.
    EXPECT_TRUE(agent.currentPlan.isSuccess);
    EXPECT_EQ(StateName(agent), "Idle");
}

TEST_F(KelAIAgentTest, SetGoalTakesANamedGoalOrNone) {
    auto scenario = AiTests::ChaseScenario(StateTemplate("Idle"), StateTemplate("Chase"));
    // Rest wants "see" to be false, the opposite of what the sense reports here.
    scenario->goals.push_back(AiTests::Goal("Rest", {{0, false}}));
    KelAIAgent& agent = Start(scenario, true);
    agent.SetGoal("Rest");
    ASSERT_NE(agent.Goal(), nullptr);
    EXPECT_EQ(agent.Goal()->name, "Rest");
    Platform::ScopedLogCapture log;
    agent.SetGoal("Missing");
    // An unknown name clears the goal instead of keeping Rest.
    EXPECT_EQ(agent.Goal(), nullptr);
    EXPECT_TRUE(log.Contains("Can't find goal `Missing` for `Zombie` AI Agent."));
    agent.Execute(0.1f, 1.0f); // no goal to plan to: the default state
    // With "see" true the goal Win would lead to Chase, so Idle shows that the agent did not
    // return to its default goal.
    EXPECT_EQ(StateName(agent), "Idle");
}
