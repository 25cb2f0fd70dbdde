/*
 * Runs a KelFsmAgent on presets built in memory and checks which state it lands in, what its
 * states write to the journal and what it logs. A test fills the fixture's preset through helpers
 * that return indexes, and passes those indexes on to the transitions and conditions. Build then
 * activates an agent, which is the moment its states are made, so the preset has to be complete by
 * then. After that the test sets properties and usually calls Execute itself, one call being one
 * pass over the current state and its transitions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/fsmagent/KelFsmAgent.h"
#include "framework/log/K.h"
#include "framework/utils/KelHash.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/framework/fsmagent/FsmAgentTestStates.h"
#include "tests/support/FreshStateTest.h"

using namespace Kelmont::Fsm;
using FsmTests::Journal;
using FsmTests::RecordingFsmState;
using Cond = KelFsmPreset::ConditionItem;
using CK = KelFsmPreset::ConditionKind;
using PK = KelFsmPreset::PropertyKind;

// Both types serve as components of state templates; the data file test also names
// RecordingFsmState by string in its prefab JSON.
PLATFORM_REGISTER_TYPE(FsmTests::RecordingFsmState)
PLATFORM_REGISTER_TYPE(FsmTests::NotAState)

namespace {

// Slots that a new KelFsmPreset fills by itself, so the first custom state of a preset gets index
// 3.
constexpr int32_t kEnter = 0;
constexpr int32_t kExit = 1;
constexpr int32_t kAny = 2;

class KelFsmAgentTest : public ::Testing::FreshStateTest {
protected:
    // The journal and the debug break count are static and outlive a test, so leftovers would
    // spoil exact comparisons.
    void SetUp() override {
        Journal().clear();
        Platform::LogSink::ResetDebugBreakCount();
        preset = std::make_shared<KelFsmPreset>();
        preset->SetName("Dragon");
    }

    /// Appends a custom state built from a recording template; returns its preset index.
    int32_t Custom(const std::string& aName, bool aFinishedOnEnter = true) {
        auto object = Platform::SceneObject::CreateDetached(aName + "Template");
        // Set before the object moves into the template, because the agent's own state takes its
        // value from there.
        object->AddComponent<RecordingFsmState>().finishedOnEnter = aFinishedOnEnter;
        preset->states.push_back(
            {aName, KelFsmPreset::StateKind::Custom, std::make_shared<Platform::Template>(std::move(object)), {}, false});
        // The new state is last: with the three built-in ones and one custom state the size is 4
        // and the result 3.
        return static_cast<int32_t>(preset->states.size()) - 1;
    }
    // Returns the index in the preset, which is what a condition stores. The agent may number the
    // same property differently, see ConditionsAreTranslatedToTheAgentsPropertyIndexes.
    int32_t Property(const std::string& aName, PK aKind) {
        preset->properties.push_back({aName, aKind});
        return static_cast<int32_t>(preset->properties.size()) - 1;
    }
    void Transition(int32_t aFrom, int32_t aTo, std::vector<Cond> aConditions = {}) {
        preset->transitions.push_back({aFrom, aTo, std::move(aConditions)});
    }
    // Int comparisons use aInt and float comparisons aFloat; IsTrue and IsFalse carry the wanted
    // value in the kind, so the bool slot stays false.
    static Cond On(int32_t aProperty, CK aKind, int32_t aInt = 0, float aFloat = 0.0f) { return {aProperty, aKind, false, aInt, aFloat}; }

    // Makes an agent on an inactive object and activates it last, since an agent added to an
    // active object asserts at once for want of presets. An empty aPresets stands for the
    // fixture's preset, so an agent without presets can't be made this way.
    KelFsmAgent& Build(bool aManual = true, std::vector<std::shared_ptr<KelFsmPreset>> aPresets = {}) {
        auto& object = Platform::SceneObject::Create("DragonBody");
        object.SetActive(false);
        auto& agent = object.AddComponent<KelFsmAgent>();
        agent.presets = aPresets.empty() ? std::vector<std::shared_ptr<KelFsmPreset>>{preset} : std::move(aPresets);
        agent.manualUpdate = aManual;
        object.SetActive(true);
        return agent;
    }

    // aIndex must belong to a state made by Custom. The built-in states and the slots of failed
    // ones are no RecordingFsmState, and the cast would give a null pointer to dereference; an
    // index past the end makes at() throw.
    static RecordingFsmState& StateOf(KelFsmAgent& aAgent, int32_t aIndex) {
        return *dynamic_cast<RecordingFsmState*>(aAgent.States().at(static_cast<size_t>(aIndex)).state);
    }

    Platform::TestHarness harness;
    std::shared_ptr<KelFsmPreset> preset;
};

} // namespace

// The constants kEnter, kExit and kAny, and the index 3 of the first custom state, rest on this
// order.
TEST_F(KelFsmAgentTest, ANewPresetHoldsTheThreeBuiltInStates) {
    KelFsmPreset fresh;
    ASSERT_EQ(fresh.states.size(), 3u);
    EXPECT_EQ(fresh.states[0].name, "Enter");
    EXPECT_EQ(fresh.states[0].kind, KelFsmPreset::StateKind::Enter);
    EXPECT_EQ(fresh.states[1].name, "Exit");
    EXPECT_EQ(fresh.states[2].name, "Any State");
    EXPECT_EQ(fresh.states[2].kind, KelFsmPreset::StateKind::AnyState);
    EXPECT_FLOAT_EQ(fresh.states[2].position.y, 230.0f);
    EXPECT_TRUE(fresh.transitions.empty());
    EXPECT_TRUE(fresh.properties.empty());
}

TEST_F(KelFsmAgentTest, EnterIdleWalkRunsAsDescribed) {
    const int32_t canWalk = Property("can_walk", PK::Bool);
    // Idle starts unfinished, so that a true condition alone can't move the agent on.
    const int32_t idle = Custom("Idle", false);
    const int32_t walk = Custom("Walk");
    Transition(kEnter, idle);
    Transition(idle, walk, {On(canWalk, CK::IsTrue)});
    Transition(walk, idle, {On(canWalk, CK::IsFalse)});
    KelFsmAgent& agent = Build();

    EXPECT_EQ(agent.CurrentStateIndex(), kEnter);
    EXPECT_EQ(agent.CurrentState()->Name(), "Enter");
    // Building creates the states in preset order but enters no custom one; the hook receives the
    // agent's object as owner.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Idle:Create:DragonBody", "Walk:Create:DragonBody"}));
    Platform::SceneObject* idleObject = agent.States()[static_cast<size_t>(idle)].state->GameObject();
    ASSERT_NE(idleObject, nullptr);
    // The object is named after the preset's state, not after its template, which was called
    // "IdleTemplate".
    EXPECT_EQ(idleObject->GetName(), "Idle");
    EXPECT_FALSE(idleObject->IsActiveSelf());

    // Enter's transition has no conditions, so the first pass takes it. Entering a state activates
    // its object and leaving it deactivates the object again.
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), idle);
    EXPECT_TRUE(idleObject->IsActiveSelf());

    agent.SetValue(Kelmont::KelHash::Get("can_walk"), true);
    agent.Execute(); // Idle is not finished: it holds the agent
    EXPECT_EQ(agent.CurrentStateIndex(), idle);

    // can_walk is still true from before, so finishing Idle is all the transition was waiting for.
    StateOf(agent, idle).SetIsFinished(true);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), walk);
    EXPECT_FALSE(idleObject->IsActiveSelf());

    // Walk finishes on entry, so one pass is enough. The name overload of SetValue reaches the
    // same property as the hash overload above.
    agent.SetValue("can_walk", false);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), idle);
}

// An empty condition list counts as held when it leaves the Enter state, but not when it leaves a
// custom state: A is finished and still stays through two more passes.
TEST_F(KelFsmAgentTest, ZeroConditionTransitionsLeaveOnlyTheEnterState) {
    const int32_t a = Custom("A");
    const int32_t b = Custom("B");
    Transition(kEnter, a);
    Transition(a, b);
    KelFsmAgent& agent = Build();
    agent.Execute();
    agent.Execute();
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), a);
    EXPECT_TRUE(agent.PerformState(b)); // a listed transition still serves a direct switch
    EXPECT_EQ(agent.CurrentStateIndex(), b);
}

// Any State transitions are tried even if the current state is unfinished, while the state's own
// transitions wait until it is finished. Fly and Death both start unfinished to keep the two cases
// apart.
TEST_F(KelFsmAgentTest, AnyStateLeadsToDeathWhileTheCurrentStateIsUnfinished) {
    const int32_t isDead = Property("is_dead", PK::Bool);
    const int32_t rise = Property("rise", PK::Trigger);
    const int32_t fly = Custom("Fly", false);
    const int32_t death = Custom("Death", false);
    const int32_t ghost = Custom("Ghost");
    Transition(kEnter, fly);
    Transition(kAny, death, {On(isDead, CK::IsTrue)});
    Transition(kAny, ghost, {On(isDead, CK::IsTrue), On(isDead, CK::IsTrue)}); // never reached: the first holds
    Transition(death, fly, {On(isDead, CK::IsFalse)});
    Transition(death, ghost, {On(rise, CK::Trigger)});
    KelFsmAgent& agent = Build();
    agent.Execute();
    ASSERT_EQ(agent.CurrentStateIndex(), fly);

    // Fly is unfinished, so the only way out of it is the Any State transition.
    agent.SetValue("is_dead", true);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), death);

    // Cleared so that an Exit and Enter pair would show up if Death were entered anew.
    Journal().clear();
    agent.Execute(); // the Any State transition holds again but leads to the current state
    EXPECT_EQ(agent.CurrentStateIndex(), death);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Death:Execute"}));

    agent.SetValue("is_dead", false);
    agent.Execute(); // Death is unfinished: its own transitions wait
    EXPECT_EQ(agent.CurrentStateIndex(), death);
    // is_dead is false, so no Any State transition holds, and rise was not set. That leaves Death
    // to Fly as the one that can be taken.
    StateOf(agent, death).SetIsFinished(true);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), fly);
}

// With is_dead and go both true, Any State to Death (one condition) comes before Any State to
// Ghost (two). It holds, which ends the search among the Any State transitions although Death is
// already current. The pass then goes on to Death's own transitions and reaches Other.
TEST_F(KelFsmAgentTest, AHeldAnyStateTransitionIntoTheCurrentStateStopsTheOtherAnyStateTransitions) {
    const int32_t isDead = Property("is_dead", PK::Bool);
    const int32_t go = Property("go", PK::Bool);
    const int32_t death = Custom("Death");
    const int32_t ghost = Custom("Ghost");
    const int32_t other = Custom("Other");
    Transition(kEnter, death);
    Transition(kAny, death, {On(isDead, CK::IsTrue)});
    Transition(kAny, ghost, {On(isDead, CK::IsTrue), On(go, CK::IsTrue)});
    Transition(death, other, {On(go, CK::IsTrue)});
    KelFsmAgent& agent = Build();
    agent.Execute();
    ASSERT_EQ(agent.CurrentStateIndex(), death);
    agent.SetValue("is_dead", true);
    agent.SetValue("go", true);
    agent.Execute(); // Any State -> Death holds but switches nothing; Ghost is not tried; Death is finished
    EXPECT_EQ(agent.CurrentStateIndex(), other);
}

// A trigger lasts for one pass, whether or not a transition used it. A maintainer who keeps unused
// triggers for later passes would let old events fire long after they were set.
TEST_F(KelFsmAgentTest, TriggersAreClearedAfterEveryEvaluation) {
    const int32_t hit = Property("hit", PK::Trigger);
    const int32_t unused = Property("unused", PK::Trigger);
    const int32_t a = Custom("A");
    const int32_t b = Custom("B");
    Transition(kEnter, a);
    Transition(a, b, {On(hit, CK::Trigger)});
    KelFsmAgent& agent = Build();
    agent.Execute();

    // No condition refers to this trigger, and it is cleared all the same.
    agent.SetTrigger("unused");
    EXPECT_TRUE(agent.Properties()[static_cast<size_t>(unused)].trigValue);
    agent.Execute();
    EXPECT_FALSE(agent.Properties()[static_cast<size_t>(unused)].trigValue);

    StateOf(agent, a).SetIsFinished(false);
    agent.SetTrigger("hit");
    agent.Execute(); // A holds the agent: the trigger is lost
    // A is free to leave now, but the trigger was cleared by the pass before, so the agent stays.
    StateOf(agent, a).SetIsFinished(true);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), a);

    agent.SetTrigger(Kelmont::KelHash::Get("hit"));
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), b);
}

TEST_F(KelFsmAgentTest, ATriggerSelfTransitionReentersTheState) {
    const int32_t again = Property("again", PK::Trigger);
    const int32_t a = Custom("A");
    Transition(kEnter, a);
    Transition(a, a, {On(again, CK::Trigger)});
    KelFsmAgent& agent = Build();
    agent.Execute();
    // Drops the Create and Enter lines of the first entry, which leaves the lines of the
    // self-transition alone.
    Journal().clear();
    agent.SetTrigger("again");
    agent.Execute();
    // The current state executes first and the transitions are evaluated after it, so Execute
    // stands before Exit and Enter.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A:Execute", "A:Exit", "A:Enter"}));
    Journal().clear();
    // The trigger was cleared by the last pass, so the state runs on without entering itself
    // again.
    agent.Execute();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A:Execute"}));
}

// A transition's priority is tied to its number of conditions, and the lowest is tried first. Here
// both transitions out of A hold and "Two" is listed first in the preset, but "One" wins with one
// condition against two.
TEST_F(KelFsmAgentTest, FewerConditionsWinWhateverThePresetOrder) {
    const int32_t x = Property("x", PK::Bool);
    const int32_t y = Property("y", PK::Bool);
    const int32_t a = Custom("A");
    const int32_t two = Custom("Two");
    const int32_t one = Custom("One");
    Transition(kEnter, a);
    Transition(a, two, {On(x, CK::IsTrue), On(y, CK::IsTrue)});
    Transition(a, one, {On(x, CK::IsTrue)});
    KelFsmAgent& agent = Build();
    // Enter to A has no conditions and therefore priority 0, which puts it at the front.
    ASSERT_EQ(agent.Transitions().front().priority, 0);
    agent.Execute();
    agent.SetValue("x", true);
    agent.SetValue("y", true);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), one);
}

// Each case has one transition from A to B with a single condition on property "p", and `taken`
// tells whether the agent should reach B. A condition that doesn't fit the property's kind, or
// whose index is out of range, gives no verdict, and a transition without one held condition isn't
// taken.
TEST_F(KelFsmAgentTest, ConditionsCompareTheirPropertysKind) {
    struct Case {
        const char* name;
        PK kind;
        Cond condition;
        int32_t intValue;
        float floatValue;
        bool boolValue;
        bool taken;
    };
    // Equal on floats has a tolerance: 1.500004 is about 0.000004 away from 1.5 and counts as
    // equal, 1.5001 is about 0.0001 away and doesn't. UpperThan is strict, so 3 is not above 3.
    const std::vector<Case> cases = {
        {"int upper", PK::Int, On(0, CK::UpperThan, 3), 4, 0.0f, false, true},
        {"int upper equal", PK::Int, On(0, CK::UpperThan, 3), 3, 0.0f, false, false},
        {"int lower", PK::Int, On(0, CK::LowerThan, 3), 2, 0.0f, false, true},
        {"int equal", PK::Int, On(0, CK::Equal, 3), 3, 0.0f, false, true},
        {"float upper", PK::Float, On(0, CK::UpperThan, 0, 1.5f), 0, 1.6f, false, true},
        {"float lower", PK::Float, On(0, CK::LowerThan, 0, 1.5f), 0, 1.6f, false, false},
        {"float equal within epsilon", PK::Float, On(0, CK::Equal, 0, 1.5f), 0, 1.500004f, false, true},
        {"float equal outside epsilon", PK::Float, On(0, CK::Equal, 0, 1.5f), 0, 1.5001f, false, false},
        {"is false", PK::Bool, On(0, CK::IsFalse), 0, 0.0f, false, true},
        {"bool condition on an int property gives no verdict", PK::Int, On(0, CK::IsTrue), 1, 0.0f, true, false},
        {"comparison on a bool property gives no verdict", PK::Bool, On(0, CK::Equal, 0), 0, 0.0f, true, false},
        {"trigger condition on a bool property gives no verdict", PK::Bool, On(0, CK::Trigger), 0, 0.0f, true, false},
        {"property index -1", PK::Bool, On(-1, CK::IsTrue), 0, 0.0f, true, false},
        {"property index past the end", PK::Bool, On(7, CK::IsTrue), 0, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new preset for each case, because the conditions refer to property 0 and that has to
        // be the case's own "p". A and B are thus 3 and 4 every time.
        preset = std::make_shared<KelFsmPreset>();
        Property("p", c.kind);
        const int32_t a = Custom("A");
        const int32_t b = Custom("B");
        Transition(kEnter, a);
        Transition(a, b, {c.condition});
        KelFsmAgent& agent = Build();
        agent.Execute();
        // All three overloads are called whatever the kind, to show that only the value of the
        // property's own kind counts. In the case of IsTrue on an int property, both 1 and true
        // are written and the transition still isn't taken.
        agent.SetValue("p", c.intValue);
        agent.SetValue("p", c.floatValue);
        agent.SetValue("p", c.boolValue);
        agent.Execute();
        EXPECT_EQ(agent.CurrentStateIndex(), c.taken ? b : a);
    }
}

// A condition without a verdict is skipped rather than counted as failed. Equal on the bool
// property x gives none, so the other two decide: x alone is not enough, x with n = 6 (above 5)
// is.
TEST_F(KelFsmAgentTest, ConditionsWithAVerdictMustAllHold) {
    const int32_t x = Property("x", PK::Bool);
    const int32_t n = Property("n", PK::Int);
    const int32_t a = Custom("A");
    const int32_t b = Custom("B");
    Transition(kEnter, a);
    Transition(a, b, {On(x, CK::IsTrue), On(n, CK::UpperThan, 5), On(x, CK::Equal, 1)});
    KelFsmAgent& agent = Build();
    agent.Execute();
    agent.SetValue("x", true);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), a);
    agent.SetValue("n", 6);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), b);
}

// The agent numbers properties in the order in which it first meets their names: speed 0, angry 1,
// roar 2. The second preset's "angry" adds nothing and doesn't change the kind to Int.
TEST_F(KelFsmAgentTest, PropertiesAreTheUnionOfAllPresetsByName) {
    Property("speed", PK::Float);
    Property("angry", PK::Bool);
    auto second = std::make_shared<KelFsmPreset>();
    second->properties.push_back({"angry", PK::Int}); // the first kind seen wins
    second->properties.push_back({"roar", PK::Trigger});
    Custom("A");
    KelFsmAgent& agent = Build(true, {preset, second});
    ASSERT_EQ(agent.Properties().size(), 3u);
    EXPECT_EQ(agent.Properties()[1].name, "angry");
    EXPECT_EQ(agent.Properties()[1].kind, PK::Bool);
    EXPECT_EQ(agent.Properties()[2].hash, Kelmont::KelHash::Get("roar"));
    EXPECT_TRUE(agent.HasProperty("roar"));
    EXPECT_TRUE(agent.HasProperty(Kelmont::KelHash::Get("speed")));
    EXPECT_FALSE(agent.HasProperty("fly"));
}

// The preset holds angry, angry, low at 0, 1, 2, while the agent holds angry, low at 0, 1. The
// condition on "low" has to move from 2 to 1; left at 2 it would point past the agent's last
// property and could not hold.
TEST_F(KelFsmAgentTest, ConditionsAreTranslatedToTheAgentsPropertyIndexes) {
    Property("angry", PK::Bool);
    Property("angry", PK::Bool); // a repeated name is one agent property
    const int32_t low = Property("low", PK::Bool);
    const int32_t a = Custom("A");
    const int32_t b = Custom("B");
    Transition(kEnter, a);
    Transition(a, b, {On(low, CK::IsTrue)});
    KelFsmAgent& agent = Build();
    ASSERT_EQ(agent.Properties().size(), 2u);
    // The last transition is A to B, since its one condition sorts it behind Enter to A with none.
    EXPECT_EQ(agent.Transitions().back().conditions.front().propertyIndex, 1);
    agent.Execute();
    agent.SetValue("angry", true);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), a);
    agent.SetValue("low", true);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), b);
}

// An unknown property is ignored and an unknown state gives -1, both without a message as long as
// debugLog is off. Callers have to check for -1 themselves before they use the index.
TEST_F(KelFsmAgentTest, LookupsOfUnknownNamesChangeNothing) {
    Platform::ScopedLogCapture log;
    Property("flag", PK::Bool);
    Custom("A");
    KelFsmAgent& agent = Build();
    agent.SetValue(Kelmont::KelHash::Get("nothing"), true);
    agent.SetTrigger("nothing");
    EXPECT_FALSE(agent.Properties()[0].boolValue);
    EXPECT_EQ(agent.GetStateIndex(Kelmont::KelHash::Get("Nowhere")), -1);
    EXPECT_EQ(agent.GetStateIndex("A"), 3);
    EXPECT_EQ(agent.GetStateIndex("Any State"), kAny);
    EXPECT_FALSE(log.Contains("Can't find")); // diagnostics only with debugLog
}

// The wording depends on the overload: for a bool set by name the property stands without
// backticks, for an int or a trigger with them. A call by hash can only report the number, as with
// 42.
TEST_F(KelFsmAgentTest, DebugLogNamesWhatWasNotFound) {
    Platform::ScopedLogCapture log;
    const int32_t a = Custom("A");
    KelFsmAgent& agent = Build();
    agent.debugLog = true;
    agent.SetValue("ghost", true);
    agent.SetValue("ghost", 3);
    agent.SetTrigger("spark");
    agent.SetValue(42, 1.0f);
    // The preset lists no transition at all, so the switch is refused and the agent stays in
    // Enter.
    EXPECT_FALSE(agent.PerformState(a));
    // The state is already in the agent, so nothing is added and -1 comes back. The message gives
    // its present name, Enter, not the name asked for.
    EXPECT_EQ(agent.AddState(*agent.CurrentState(), "Again"), -1);
    EXPECT_TRUE(log.Contains("Can't find ghost property!"));
    EXPECT_TRUE(log.Contains("Can't find `ghost` property!"));
    EXPECT_TRUE(log.Contains("Can't find `spark` property!"));
    EXPECT_TRUE(log.Contains("Can't find property by `42`!"));
    EXPECT_TRUE(log.Contains("Can't find transition from `Enter` to `A` state!"));
    EXPECT_TRUE(log.Contains("Can't to add state `Enter` because it is already exists!"));
}

// Without force, PerformState needs a listed transition from the current state, whose conditions
// it doesn't evaluate here as there are none. Force lifts that need, even for a switch into the
// current state, but it can't reach an index that has no state.
TEST_F(KelFsmAgentTest, PerformStateFollowsListedTransitionsOrForce) {
    const int32_t a = Custom("A");
    const int32_t b = Custom("B");
    Transition(kEnter, a);
    Transition(a, a);
    KelFsmAgent& agent = Build();
    // Enter leads only to A, so B is refused until force is given below.
    EXPECT_FALSE(agent.PerformState(b));
    EXPECT_TRUE(agent.PerformState(a));
    Journal().clear();
    EXPECT_TRUE(agent.PerformState(a)); // a listed self-transition re-enters
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A:Exit", "A:Enter"}));
    EXPECT_TRUE(agent.PerformState(b, true));
    // B has no listed self-transition; force makes the repeated call succeed.
    EXPECT_TRUE(agent.PerformState(b, true));
    EXPECT_EQ(agent.CurrentStateIndex(), b);
    EXPECT_FALSE(agent.PerformState(99, true)); // no such state
    EXPECT_EQ(agent.CurrentStateIndex(), b);
}

// Leaving Enter is immediate only without conditions; here it waits for the trigger, which is set
// before the first pass because a pass would clear it.
TEST_F(KelFsmAgentTest, EnteringTheExitStateLogsIt) {
    Platform::ScopedLogCapture log;
    const int32_t done = Property("done", PK::Trigger);
    Transition(kEnter, kExit, {On(done, CK::Trigger)});
    KelFsmAgent& agent = Build();
    agent.SetTrigger("done");
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), kExit);
    EXPECT_TRUE(log.Contains("Exit State"));
}

// isDefault is reported through DefaultStateIndex and doesn't choose where the agent starts.
TEST_F(KelFsmAgentTest, StartsInStateZeroAndReportsTheDefault) {
    const int32_t a = Custom("A");
    preset->states[static_cast<size_t>(a)].isDefault = true;
    KelFsmAgent& agent = Build();
    EXPECT_EQ(agent.CurrentStateIndex(), kEnter);
    EXPECT_EQ(agent.DefaultStateIndex(), a);
}

// With manualUpdate the harness steps leave the agent alone and only Execute moves it; without it
// one step does the same work. Both agents share one preset, yet each keeps its own current state.
TEST_F(KelFsmAgentTest, ManualUpdateWaitsForTheOwner) {
    const int32_t a = Custom("A");
    Transition(kEnter, a);
    KelFsmAgent& manual = Build(true);
    harness.Step(3);
    EXPECT_EQ(manual.CurrentStateIndex(), kEnter);
    manual.Execute();
    EXPECT_EQ(manual.CurrentStateIndex(), a);

    KelFsmAgent& automatic = Build(false);
    harness.Step(1);
    EXPECT_EQ(automatic.CurrentStateIndex(), a);
}

// A custom state can fail because it has no prefab or because its prefab has no KelFsmState
// component. Both leave an empty slot: the failed ones keep 3 and 4, so A is 5 and B is 6 as in
// the preset. Dropping the slots would make the transitions, which store indexes, lead to the
// wrong states.
TEST_F(KelFsmAgentTest, AStateThatFailsToBuildKeepsTheLaterIndexes) {
    Platform::ScopedLogCapture log;
    const int32_t go = Property("go", PK::Bool);
    preset->states.push_back({"Broken", KelFsmPreset::StateKind::Custom, nullptr, {}, false});
    auto plain = Platform::SceneObject::CreateDetached("Plain");
    plain->AddComponent<FsmTests::NotAState>();
    preset->states.push_back(
        {"NoState", KelFsmPreset::StateKind::Custom, std::make_shared<Platform::Template>(std::move(plain)), {}, false});
    const int32_t a = Custom("A");
    const int32_t b = Custom("B");
    Transition(kEnter, a);
    Transition(a, 3, {On(go, CK::IsTrue)}); // into the broken slot: never entered
    Transition(a, b, {On(go, CK::IsFalse)});
    KelFsmAgent& agent = Build();

    EXPECT_TRUE(log.Contains("KelFsmAgent `Dragon` have no state prefab for `Broken` state!"));
    EXPECT_TRUE(log.Contains("GameObject `NoState` have no `KelFsmState` component!"));
    // One debug break for each of the two failed states.
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 2);
    ASSERT_EQ(agent.States().size(), preset->states.size());
    EXPECT_EQ(agent.GetStateIndex("A"), a);

    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), a);
    // A to slot 3 holds now, but there is no state to enter, so A stays current instead of being
    // left for nothing.
    agent.SetValue("go", true);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), a);
    // Force skips the check for a listed transition, not the need for a state in the slot.
    EXPECT_FALSE(agent.PerformState(3, true));
    agent.SetValue("go", false);
    agent.Execute();
    EXPECT_EQ(agent.CurrentStateIndex(), b);
}

TEST_F(KelFsmAgentTest, WithoutPresetsTheAgentAssertsAndIdles) {
    Platform::ScopedLogCapture log;
    auto& object = Platform::SceneObject::Create("Empty");
    // The object is active, so the agent starts within AddComponent, before presets could be
    // assigned. The calls below show that it then does nothing instead of failing.
    auto& agent = object.AddComponent<KelFsmAgent>();
    EXPECT_TRUE(log.Contains("KelFsmAgent has no presets!"));
    agent.Execute();
    EXPECT_FALSE(agent.PerformState(0, true));
    EXPECT_EQ(agent.CurrentState(), nullptr);
    harness.Step(1);
}

TEST_F(KelFsmAgentTest, ClearLeavesNoStateAndNothingToEnter) {
    const int32_t flag = Property("flag", PK::Bool);
    const int32_t a = Custom("A");
    Transition(kEnter, a);
    Transition(kAny, a, {On(flag, CK::IsTrue)});
    KelFsmAgent& agent = Build();
    agent.Execute();
    // Taken before Clear, since CurrentState is null afterwards.
    Platform::SceneObject* aObject = agent.CurrentState()->GameObject();
    // Clear drops the states and the current index but keeps the properties, so HasProperty still
    // finds "flag".
    agent.Clear();
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
    EXPECT_EQ(agent.CurrentState(), nullptr);
    EXPECT_TRUE(agent.HasProperty("flag"));
    // The object is only marked for destruction here, so it can still be asked; that has to happen
    // before the harness steps.
    EXPECT_TRUE(aObject->IsDestroyPending());
    Journal().clear();
    // Makes the Any State transition's condition true, the one route that needs no finished
    // current state. The journal stays empty, so no hook runs after Clear.
    agent.SetValue("flag", true);
    agent.Execute();
    EXPECT_FALSE(agent.PerformState(a, true));
    harness.Step(1);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
}

// A, B and C are 3, 4 and 5. Removing B leaves five states and moves C to 4, so the transition A
// to C turns from 3 to 5 into 3 to 4, and B to C goes with B. Indexes kept from before a removal
// are stale for the states behind it.
TEST_F(KelFsmAgentTest, RemovingAStateShiftsTheLaterIndexes) {
    const int32_t go = Property("go", PK::Bool);
    const int32_t a = Custom("A");
    const int32_t b = Custom("B");
    const int32_t c = Custom("C");
    Transition(kEnter, a);
    Transition(a, c, {On(go, CK::IsTrue)});
    Transition(b, c, {On(go, CK::IsTrue)});
    KelFsmAgent& agent = Build();
    agent.Execute();
    IFsmState* removed = agent.States()[static_cast<size_t>(b)].state;
    agent.RemoveState(*removed);
    EXPECT_EQ(agent.States().size(), 5u);
    EXPECT_TRUE(agent.HasTransition(a, c - 1));
    EXPECT_FALSE(agent.HasTransition(b, c));
    agent.SetValue("go", true);
    agent.Execute();
    // Checked by name, because C's index is no longer the one that Custom returned.
    EXPECT_EQ(agent.CurrentState()->Name(), "C");
    agent.RemoveTransition(kEnter, a);
    EXPECT_FALSE(agent.HasTransition(kEnter, a));
    harness.Step(1);
}

// Removing a property drops the conditions on it and lowers the indexes behind it: p1 goes with
// its condition, and the condition on p2 moves from 2 to 1. Without that shift it would point past
// the end.
TEST_F(KelFsmAgentTest, PresetEditsKeepConditionsOnTheirProperties) {
    const int32_t p0 = Property("p0", PK::Bool);
    const int32_t p1 = Property("p1", PK::Bool);
    const int32_t p2 = Property("p2", PK::Bool);
    Transition(kEnter, kExit, {On(p0, CK::IsTrue), On(p1, CK::IsTrue), On(p2, CK::IsTrue)});
    preset->RemovePropertyAt(p1);
    // An index past the end changes nothing, so p0 and p2 both remain.
    preset->RemovePropertyAt(9);
    EXPECT_EQ(preset->GetPropertyNames(), (std::vector<std::string>{"p0", "p2"}));
    const auto& conditions = preset->transitions[0].conditions;
    ASSERT_EQ(conditions.size(), 2u);
    EXPECT_EQ(conditions[0].propertyIndex, 0);
    EXPECT_EQ(conditions[1].propertyIndex, 1);
    // Out of range gives a property with an empty name.
    EXPECT_EQ(preset->GetProperty(5).name, "");
    EXPECT_EQ(preset->GetTransitionIndex(kEnter, kExit), 0);
    // Direction counts: the transition was added from Enter to Exit only, and one that isn't found
    // gives -1.
    EXPECT_EQ(preset->GetTransitionIndex(kExit, kEnter), -1);
}
