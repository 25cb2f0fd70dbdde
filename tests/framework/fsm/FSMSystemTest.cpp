/*
 * Checks the state machine from its build to its editing at run time. A test fills an FSMSetup
 * with templates and transitions, and Build then wakes a "Hero" object whose machine turns the
 * templates into child objects. Each RecordingState writes its callbacks to one shared journal, so
 * tests compare the exact order of Create, Enter, Execute and Exit, and clear the journal before
 * the part they look at. Entries must be in the setup before Build, because the machine reads it
 * on waking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/fsm/FSMSystem.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/framework/fsm/FsmTestStates.h"
#include "tests/support/FreshStateTest.h"

using namespace Kelmont::FSM;
using FsmTests::Journal;
using FsmTests::RecordingState;

PLATFORM_REGISTER_TYPE(FsmTests::RecordingState)
PLATFORM_REGISTER_TYPE(FsmTests::NotAState)

namespace {

/// Templates for the states of one test, and the machine built from them.
class FsmSystemTest : public ::Testing::FreshStateTest {
protected:
    // The journal and the debug break count outlive a single test, so both start from zero here.
    // The setup gets a name because the machine's messages quote it.
    void SetUp() override {
        Journal().clear();
        Platform::LogSink::ResetDebugBreakCount();
        setup = std::make_shared<FSMSetup>();
        setup->SetName("HeroSetup");
    }

    // The object is created detached, so the template itself is not part of the scene. Its name
    // matters twice: the built child carries it, and it is the prefix of the journal entries.
    std::shared_ptr<Platform::Template> MakeTemplate(const std::string& aName, bool aWithState = true) {
        auto object = Platform::SceneObject::CreateDetached(aName);
        if (aWithState) {
            object->AddComponent<RecordingState>();
        } else {
            object->AddComponent<FsmTests::NotAState>();
        }
        return std::make_shared<Platform::Template>(std::move(object));
    }

    // Without a template of its own, the state gets one named after its id, which is why Child can
    // find it as "Walk". A null argument therefore cannot make an entry without a prefab; such an
    // entry has to be pushed into the setup directly.
    void AddState(StateID aId, bool aDefault = false, std::shared_ptr<Platform::Template> aTemplate = nullptr) {
        setup->states.push_back({{}, aTemplate != nullptr ? aTemplate : MakeTemplate(ToString(aId)), aId, aDefault});
    }

    /// The machine's object wakes, and the machine builds, once the setup is in place.
    FSMSystem& Build(bool aWithSetup = true) {
        auto& object = Platform::SceneObject::Create("Hero");
        // On an active object the machine would wake inside AddComponent, find no setup and stay
        // empty.
        object.SetActive(false);
        auto& machine = object.AddComponent<FSMSystem>();
        if (aWithSetup)
            machine.finiteStateMachineSetup = setup;
        object.SetActive(true);
        return machine;
    }

    // Searches direct children, inactive ones included, and returns the first with that name, or
    // null. The pointer is borrowed from the machine's object.
    static Platform::SceneObject* Child(FSMSystem& aMachine, const std::string& aName) {
        for (const auto& child : aMachine.GetSceneObject().Children()) {
            if (child->GetName() == aName)
                return child.get();
        }
        return nullptr;
    }

    // Declared before the setup and so destroyed after it: the fixture lets go of its templates
    // while the harness still exists.
    Platform::TestHarness harness;
    std::shared_ptr<FSMSetup> setup;
};

} // namespace

TEST_F(FsmSystemTest, IdleAndWalkSwitchOnlyAlongListedTransitionsUnlessForced) {
    AddState(StateID::Idle, true);
    AddState(StateID::Walk);
    setup->transitions.push_back({StateID::Idle, StateID::Walk});
    FSMSystem& machine = Build();

    EXPECT_EQ(machine.CurrentStateId(), StateID::Idle);
    ASSERT_NE(Child(machine, "Idle"), nullptr);
    ASSERT_NE(Child(machine, "Walk"), nullptr);
    EXPECT_TRUE(Child(machine, "Idle")->IsActiveSelf());
    EXPECT_FALSE(Child(machine, "Walk")->IsActiveSelf());
    // States are built in list order, and the default one is entered as soon as it is built,
    // before Walk exists. An Enter callback cannot count on later states.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Idle:Create", "Idle:Enter", "Walk:Create"}));
    auto* idle = dynamic_cast<RecordingState*>(machine.CurrentState());
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->owner, &machine.GetSceneObject());
    EXPECT_EQ(idle->stateID, StateID::Idle);

    Journal().clear();
    harness.Step(2);
    // Two steps give two entries, both from Idle; the waiting Walk is not executed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Idle:Execute", "Idle:Execute"}));

    Journal().clear();
    machine.PerformState(StateID::Walk);
    EXPECT_EQ(machine.CurrentStateId(), StateID::Walk);
    EXPECT_FALSE(Child(machine, "Idle")->IsActiveSelf());
    EXPECT_TRUE(Child(machine, "Walk")->IsActiveSelf());
    // The old state is left before the new one is entered.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Idle:Exit", "Walk:Enter"}));

    Journal().clear();
    machine.PerformState(StateID::Idle); // no Walk -> Idle listed
    EXPECT_EQ(machine.CurrentStateId(), StateID::Walk);
    EXPECT_TRUE(Journal().empty());

    machine.PerformState(StateID::Idle, true);
    EXPECT_EQ(machine.CurrentStateId(), StateID::Idle);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Walk:Exit", "Idle:Enter"}));
}

TEST_F(FsmSystemTest, RequestingTheCurrentStateDoesNothingEvenForced) {
    AddState(StateID::Idle, true);
    // Idle to Idle is listed on purpose, so the refusal cannot come from a missing transition.
    setup->transitions.push_back({StateID::Idle, StateID::Idle});
    FSMSystem& machine = Build();
    Journal().clear();
    machine.PerformState(StateID::Idle);
    machine.PerformState(StateID::Idle, true);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(machine.CurrentStateId(), StateID::Idle);
}

TEST_F(FsmSystemTest, TheFirstDefaultEntryWins) {
    AddState(StateID::Idle);
    AddState(StateID::Run, true);
    AddState(StateID::Jump, true);
    FSMSystem& machine = Build();
    EXPECT_EQ(machine.CurrentStateId(), StateID::Run);
    // Jump is marked as default too, but Run came first, so Jump is built and left inactive.
    EXPECT_FALSE(Child(machine, "Jump")->IsActiveSelf());
}

TEST_F(FsmSystemTest, WithoutADefaultNothingRunsUntilAForcedOrListedSwitchFromNull) {
    AddState(StateID::Idle);
    AddState(StateID::Walk);
    // NullStateID can stand as the source of a transition, which lets a machine without a default
    // leave its empty state unforced.
    setup->transitions.push_back({StateID::NullStateID, StateID::Walk});
    FSMSystem& machine = Build();
    EXPECT_EQ(machine.CurrentStateId(), StateID::NullStateID);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    Journal().clear();
    harness.Step(1);
    EXPECT_TRUE(Journal().empty());

    machine.PerformState(StateID::Idle); // not listed from NullStateID
    EXPECT_EQ(machine.CurrentStateId(), StateID::NullStateID);
    machine.PerformState(StateID::Walk);
    EXPECT_EQ(machine.CurrentStateId(), StateID::Walk);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Walk:Enter"}));
}

// For an id with no built state, a forced switch falls back to the current state, which gets a
// full Exit and Enter. This differs from asking for the current id itself, which does nothing.
TEST_F(FsmSystemTest, AForcedSwitchToAnUnbuiltIdReentersTheCurrentState) {
    AddState(StateID::Idle, true);
    FSMSystem& machine = Build();
    Journal().clear();
    machine.PerformState(StateID::Attack, true);
    EXPECT_EQ(machine.CurrentStateId(), StateID::Idle);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Idle:Exit", "Idle:Enter"}));
    EXPECT_TRUE(Child(machine, "Idle")->IsActiveSelf());
}

TEST_F(FsmSystemTest, ASwitchWithoutACurrentStateNeverUsesAMissingOne) {
    AddState(StateID::Idle, true);
    AddState(StateID::Walk);
    FSMSystem& machine = Build();

    // No state marked default and an unknown target: the machine stays without a state.
    machine.Clear();
    // Emptied after Clear, so the checks below cover just the switches and the step.
    Journal().clear();
    machine.PerformState(StateID::Attack, true);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.CurrentStateId(), StateID::NullStateID);
    machine.PerformState(StateID::Walk, true); // the built states were forgotten too
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_TRUE(Journal().empty());
    harness.Step(1);
    EXPECT_TRUE(Journal().empty());
}

// The duplicate is noticed when the state is added, after its object has been made. So SecondWalk
// still runs Create and remains as an inactive child, while States() holds two entries and Walk
// keeps leading to the first object.
TEST_F(FsmSystemTest, ADuplicateIdIsBuiltButNotAdded) {
    Platform::ScopedLogCapture log;
    AddState(StateID::Idle, true);
    AddState(StateID::Walk);
    std::shared_ptr<Platform::Template> second = MakeTemplate("SecondWalk");
    AddState(StateID::Walk, false, second);
    FSMSystem& machine = Build();

    EXPECT_TRUE(log.Contains("Impossible to add state `Walk` because state already added."));
    EXPECT_EQ(machine.States().size(), 2u);
    ASSERT_NE(Child(machine, "SecondWalk"), nullptr);
    EXPECT_FALSE(Child(machine, "SecondWalk")->IsActiveSelf());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Idle:Create", "Idle:Enter", "Walk:Create", "SecondWalk:Create"}));
    machine.PerformState(StateID::Walk, true);
    EXPECT_TRUE(Child(machine, "Walk")->IsActiveSelf());
}

TEST_F(FsmSystemTest, BrokenEntriesAssertAndAreSkipped) {
    Platform::ScopedLogCapture log;
    // Pushed directly, because AddState would replace the null prefab with a template.
    setup->states.push_back({{}, nullptr, StateID::Jump, false});
    AddState(StateID::Fall, false, MakeTemplate("Plain", false));
    AddState(StateID::Idle, true);
    FSMSystem& machine = Build();

    EXPECT_TRUE(log.Contains("FSMSetup `HeroSetup` have no state prefab for state ID `Jump`!"));
    EXPECT_TRUE(log.Contains("GameObject `Plain` do not have `FSMState`!"));
    // One break for the missing prefab and one for the template without a state. Neither stops the
    // build, so Idle after them is still built and entered.
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 2);
    EXPECT_EQ(machine.States().size(), 1u);
    EXPECT_EQ(machine.CurrentStateId(), StateID::Idle);
    machine.PerformState(StateID::Fall, true); // no state: Idle re-entered
    EXPECT_EQ(machine.CurrentStateId(), StateID::Idle);
}

TEST_F(FsmSystemTest, AMissingSetupWarnsAndLeavesTheMachineEmpty) {
    Platform::ScopedLogCapture log;
    FSMSystem& machine = Build(false);
    EXPECT_TRUE(log.Contains("Setup not associated with `Hero` game object."));
    machine.PerformState(StateID::Idle, true);
    EXPECT_EQ(machine.CurrentState(), nullptr);
    // Nothing is compared after this step; it just has to run through without a current state.
    harness.Step(1);
}

TEST_F(FsmSystemTest, TransitionsAndStatesCanBeEditedAtRunTime) {
    Platform::ScopedLogCapture log;
    AddState(StateID::Idle, true);
    AddState(StateID::Walk);
    setup->transitions.push_back({StateID::Idle, StateID::Walk});
    setup->transitions.push_back({StateID::Idle, StateID::Walk}); // kept once
    FSMSystem& machine = Build();
    EXPECT_TRUE(machine.HasTransition(StateID::Idle, StateID::Walk));
    EXPECT_TRUE(machine.IsExistsInSetup(StateID::Walk));
    EXPECT_FALSE(machine.IsExistsInSetup(StateID::Run));

    // The pair was listed twice, and one removal is enough to block the switch, which shows that a
    // single copy was kept.
    machine.RemoveTransition(StateID::Idle, StateID::Walk);
    machine.PerformState(StateID::Walk);
    EXPECT_EQ(machine.CurrentStateId(), StateID::Idle);

    machine.AddTransition(StateID::Idle, StateID::Walk);
    auto* walk = dynamic_cast<FSMState*>(Child(machine, "Walk")->GetComponent<FSMState>());
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(machine.Contains(*walk));
    // Removing a state also drops the transition that leads to it. The component itself stays
    // alive, which is why the pointer can still be used below, and a second removal just logs a
    // message.
    machine.RemoveState(*walk);
    EXPECT_FALSE(machine.Contains(*walk));
    EXPECT_FALSE(machine.HasTransition(StateID::Idle, StateID::Walk));
    machine.RemoveState(*walk);
    EXPECT_TRUE(log.Contains("Impossible to remove state `Walk`. It was not on the list of states."));
}
