/*
 * Writes a preset and the prefab it refers to as JSON under a temporary directory, loads the
 * preset by path and runs an agent on it. The fixture points the shared asset root at that
 * directory before it writes, since the preset finds its prefab by path when it is loaded.
 * TearDown puts the root back to "data" for the tests that follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/fsmagent/KelFsmAgent.h"
#include "framework/utils/KelHash.h"
#include "platform/assets/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/framework/fsmagent/FsmAgentTestStates.h"
#include "tests/support/FreshStateTest.h"

namespace {

class FsmAgentDataFilesTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        FsmTests::Journal().clear();
        root = harness.TemporaryDir() + "/data";
        Platform::Assets::SetRoot(root);
        // The component is named by its type string; RecordingFsmState is registered under
        // PLATFORM_REGISTER_TYPE in KelFsmAgentTest.cpp.
        Write(
            "Prefabs/Fly.prefab.json",
            R"({"objects": [{"id": 1, "name": "FlyTemplate", "components": [{"type": "RecordingFsmState", "fields": {"finishedOnEnter": true}}]}]})");
        // Indexes count from 0 in list order: Enter (0) leads to Fly (3) without conditions, and
        // Any State (2) leads to Exit (1) once property 0, is_dead, is true.
        Write("Data/dragon_fsm.asset.json", R"({"type": "KelFsmPreset", "fields": {
            "states": [{"name": "Enter", "kind": "Enter"}, {"name": "Exit", "kind": "Exit"}, {"name": "Any State", "kind": "AnyState"},
                       {"name": "Fly", "kind": "Custom", "prefab": {"asset": "Prefabs/Fly"}, "isDefault": true}],
            "transitions": [{"fromStateIndex": 0, "toStateIndex": 3},
                            {"fromStateIndex": 2, "toStateIndex": 1, "conditions": [{"propertyIndex": 0, "kind": "IsTrue"}]}],
            "properties": [{"name": "is_dead", "kind": "Bool"}]}})");
    }
    void TearDown() override { Platform::Assets::SetRoot("data"); }
    void Write(const std::string& aPath, const std::string& aText) { ASSERT_TRUE(Platform::Files::WriteText(root + "/" + aPath, aText)); }

    Platform::TestHarness harness;
    std::string root;
};

} // namespace

TEST_F(FsmAgentDataFilesTest, APropertyPresetLoadsByPathAndRuns) {
    auto preset = Platform::Assets::Load<Kelmont::Fsm::KelFsmPreset>("Data/dragon_fsm");
    ASSERT_NE(preset, nullptr);
    ASSERT_EQ(preset->states.size(), 4u);
    EXPECT_EQ(preset->states[3].kind, Kelmont::Fsm::KelFsmPreset::StateKind::Custom);
    ASSERT_EQ(preset->transitions.size(), 2u);
    EXPECT_EQ(preset->transitions[1].conditions.at(0).kind, Kelmont::Fsm::KelFsmPreset::ConditionKind::IsTrue);

    auto& object = Platform::SceneObject::Create("Dragon");
    // The agent reads its presets when it becomes active, so they are assigned while the object is
    // still inactive.
    object.SetActive(false);
    auto& agent = object.AddComponent<Kelmont::Fsm::KelFsmAgent>();
    agent.presets = {preset};
    object.SetActive(true);
    harness.Step(1);
    EXPECT_EQ(agent.CurrentState()->Name(), "Fly");
    agent.SetValue(Kelmont::KelHash::Get("is_dead"), true);
    harness.Step(1);
    // Exit is index 1 in the file.
    EXPECT_EQ(agent.CurrentStateIndex(), 1);
}
