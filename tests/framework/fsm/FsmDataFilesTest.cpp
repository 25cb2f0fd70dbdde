/*
 * Follows a state machine from JSON on disk to a running switch. The fixture writes two prefabs
 * and a setup that refers to them into a temporary folder and makes that folder the asset root.
 * The test then loads the setup by path, gives it to a machine and checks both the start state and
 * a listed transition.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/fsm/FSMSystem.h"
#include "platform/assets/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/framework/fsm/FsmTestStates.h"
#include "tests/support/FreshStateTest.h"

namespace {

class FsmDataFilesTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        FsmTests::Journal().clear();
        root = harness.TemporaryDir() + "/data";
        Platform::Assets::SetRoot(root);
        // The object names differ from the state ids, so the later check for "IdleState" shows
        // that the object came from this prefab.
        Write("Prefabs/Idle.prefab.json", R"({"objects": [{"id": 1, "name": "IdleState", "components": [{"type": "RecordingState"}]}]})");
        Write("Prefabs/Walk.prefab.json", R"({"objects": [{"id": 1, "name": "WalkState", "components": [{"type": "RecordingState"}]}]})");
        // References leave out the file endings: "Prefabs/Idle" finds Idle.prefab.json.
        Write("Data/hero_fsm.asset.json", R"({"type": "FSMSetup", "fields": {
            "states": [{"prefab": {"asset": "Prefabs/Idle"}, "state": "Idle", "isDefault": true},
                       {"prefab": {"asset": "Prefabs/Walk"}, "state": "Walk"}],
            "transitions": [{"from": "Idle", "to": "Walk"}]}})");
    }
    // The asset root is static, so it is set back for tests that follow.
    void TearDown() override { Platform::Assets::SetRoot("data"); }
    void Write(const std::string& aPath, const std::string& aText) { ASSERT_TRUE(Platform::Files::WriteText(root + "/" + aPath, aText)); }

    Platform::TestHarness harness;
    std::string root;
};

} // namespace

TEST_F(FsmDataFilesTest, AStateIdSetupLoadsByPathAndBuildsItsStates) {
    auto setup = Platform::Assets::Load<Kelmont::FSM::FSMSetup>("Data/hero_fsm");
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(setup->states.size(), 2u);
    EXPECT_EQ(setup->states[1].state, Kelmont::FSM::StateID::Walk);
    ASSERT_NE(setup->states[0].prefab, nullptr);

    auto& object = Platform::SceneObject::Create("Hero");
    // Kept inactive until the setup is assigned, since the machine builds on waking.
    object.SetActive(false);
    auto& machine = object.AddComponent<Kelmont::FSM::FSMSystem>();
    machine.finiteStateMachineSetup = setup;
    object.SetActive(true);
    EXPECT_EQ(machine.CurrentStateId(), Kelmont::FSM::StateID::Idle);
    EXPECT_EQ(machine.CurrentState()->GetName(), "IdleState");
    // Not forced, so it succeeds through the transition read from the file.
    machine.PerformState(Kelmont::FSM::StateID::Walk);
    EXPECT_EQ(machine.CurrentStateId(), Kelmont::FSM::StateID::Walk);
}
