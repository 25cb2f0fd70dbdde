/*
 * Checks a scenario on its way from stored data to a plan: built in code or loaded as an asset,
 * inspected by CheckScenario and the data check, then handed to a planner through LoadScenario.
 * Items refer to conditions by id, and the id has to equal the condition's position, because the
 * planner makes its atoms in that same order. Loading is lenient and skips or corrects bad entries
 * with a log line, while the checks count them as problems. The fixture writes a small data root
 * into a temporary directory, so its tests can break one asset without touching the real data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ai/KelAIPlanner.h"
#include "framework/ai/KelAIScenario.h"
#include "framework/ai/KelAIScenarioCheck.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataCheck.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"
#include "platform/testing/TestHarness.h"
#include "tests/framework/ai/AiTestSupport.h"
#include "tests/support/FreshStateTest.h"

using namespace Kelmont::AI;
using AiTests::Action;
using AiTests::Goal;

namespace {

// Reduces items to their ids in list order, so that an expectation also notices a changed order;
// the values have to be checked apart.
std::vector<int> Ids(const std::vector<KelAIScenarioItem>& aItems) {
    std::vector<int> ids;
    for (const KelAIScenarioItem& item : aItems)
        ids.push_back(item.id);
    return ids;
}

} // namespace

TEST(KelAIScenario, LoadingMakesAtomIOfConditionIAndTheLastDefaultsWin) {
    KelAIScenario scenario;
    scenario.SetName("zombie");
    for (const char* name : {"c0", "c1", "c2"})
        scenario.AddCondition(name);
    // The first item names the last condition; atoms still follow the condition list.
    scenario.actions.push_back(Action("A", nullptr, 2, {{2, true}}, {{0, false}}, true));
    // A and B both carry the default flag, as G1 and G2 do below. Loading lets a later flagged
    // entry replace an earlier one, so B and G2 come out as the defaults, and C, which has no
    // flag, leaves B in place.
    scenario.actions.push_back(Action("B", nullptr, 3, {}, {}, true));
    scenario.actions.push_back(Action("C", nullptr, 0));
    scenario.goals.push_back(Goal("G1", {{1, true}}, true));
    scenario.goals.push_back(Goal("G2", {}, true));

    KelAIPlanner planner;
    planner.LoadScenario(scenario);
    EXPECT_EQ(planner.ScenarioName(), "zombie");
    EXPECT_EQ(planner.Atoms(), (std::vector<std::string>{"c0", "c1", "c2"}));
    const KelAIAction* a = planner.FindAction("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->cost, 2);
    // The mask is tested along with the value, here and for the effect below. An atom that was
    // never loaded also reads false, so `{0, false}` shows up as loaded only through its mask bit.
    EXPECT_TRUE(a->pre.GetValue(2) && a->pre.GetMask(2));
    EXPECT_TRUE(!a->post.GetValue(0) && a->post.GetMask(0));
    EXPECT_EQ(planner.FindAction("C")->cost, 0);
    ASSERT_NE(planner.GetDefaultAction(), nullptr);
    EXPECT_EQ(planner.GetDefaultAction()->name, "B");
    ASSERT_NE(planner.GetDefaultGoal(), nullptr);
    EXPECT_EQ(planner.GetDefaultGoal()->name, "G2");
    EXPECT_TRUE(planner.FindGoal("G1")->GetValue(1));
}

// A name given twice is one action; the default is that action, not the last one made.
TEST(KelAIScenario, ARepeatedDefaultActionNameMakesThatActionTheDefault) {
    KelAIScenario scenario;
    scenario.actions.push_back(Action("A"));
    scenario.actions.push_back(Action("B"));
    // The second `A` finds the action made by the first entry and changes it: its cost goes from
    // the default to 4, and the planner ends up with two actions, not three. B was made last, so a
    // default taken from the end of the action list would be wrong here.
    scenario.actions.push_back(Action("A", nullptr, 4, {}, {}, true));
    scenario.goals.push_back(Goal("G", {}, true));
    scenario.goals.push_back(Goal("H"));
    scenario.goals.push_back(Goal("G", {}, true));
    KelAIPlanner planner;
    planner.LoadScenario(scenario);
    ASSERT_EQ(planner.Actions().size(), 2u);
    EXPECT_EQ(planner.GetDefaultAction()->name, "A");
    EXPECT_EQ(planner.GetDefaultAction()->cost, 4);
    EXPECT_EQ(planner.GetDefaultGoal()->name, "G");
}

TEST(KelAIScenario, RemovingAConditionDropsItsItemsAndLowersTheIdsAbove) {
    KelAIScenario scenario;
    for (const char* name : {"a", "b", "c"})
        scenario.AddCondition(name);
    scenario.actions.push_back(Action("Act", nullptr, 1, {{0, true}, {1, true}, {2, false}}, {{1, false}}));
    scenario.goals.push_back(Goal("Goal", {{2, true}, {1, true}}));
    // The ids stand out of order on purpose. Removing condition 1 drops the first item, keeps id 0
    // and lowers id 2 to 1, so the list 1, 0, 2 becomes 0, 1 with the remaining items in their
    // former order.
    scenario.worldStates.emplace_back().list = {{1, true}, {0, true}, {2, true}};

    // With three conditions the valid positions are 0 to 2; one past the end and a negative
    // position are both ignored and leave the list as it was.
    scenario.RemoveConditionAt(3);
    scenario.RemoveConditionAt(-1);
    EXPECT_EQ(scenario.conditions.Count(), 3);

    scenario.RemoveConditionAt(1);
    ASSERT_EQ(scenario.conditions.Count(), 2);
    EXPECT_EQ(*scenario.conditions[0], "a");
    EXPECT_EQ(*scenario.conditions[1], "c");
    EXPECT_EQ(scenario.conditions.GetIndex("c"), 1);
    EXPECT_EQ(*scenario.conditions.GetName(1), "c");
    EXPECT_EQ(scenario.conditions.GetName(2), nullptr);
    EXPECT_EQ(scenario.conditions[2], nullptr);
    EXPECT_EQ(Ids(scenario.actions[0].pre), (std::vector<int>{0, 1}));
    EXPECT_FALSE(scenario.actions[0].pre[1].value); // the former id 2 kept its value
    EXPECT_TRUE(scenario.actions[0].post.empty());
    EXPECT_EQ(Ids(scenario.goals[0].conditions), (std::vector<int>{1}));
    EXPECT_EQ(Ids(scenario.worldStates[0].list), (std::vector<int>{0, 1}));
}

TEST(KelAIScenario, LoadingSkipsActionsBeyondTheLimitAndItemsNamingNoCondition) {
    KelAIScenario scenario;
    scenario.SetName("crowd");
    scenario.AddCondition("seen");
    // Act0 to Act31 take the planner's 32 places, so Act32 is the first without one. It is also
    // the single entry flagged as default, which leaves the planner with no default action at all.
    for (int i = 0; i < 33; ++i)
        scenario.actions.push_back(Action("Act" + std::to_string(i), nullptr, 1, {}, {}, i == 32));
    // The bad id comes first, so the check on atom 0 further down shows that skipping one item
    // does not end the loading of those after it.
    scenario.actions[0].pre = {{7, true}, {0, true}};
    scenario.actions[1].cost = -4;
    scenario.goals.push_back(Goal("Goal", {{-1, true}}, true));

    Platform::ScopedLogCapture log;
    KelAIPlanner planner;
    planner.LoadScenario(scenario);
    EXPECT_EQ(planner.Actions().size(), 32u);
    EXPECT_EQ(planner.FindAction("Act32"), nullptr);
    EXPECT_EQ(planner.GetDefaultAction(), nullptr); // the default was the skipped one
    EXPECT_TRUE(log.Contains("Scenario `crowd` has more than 32 actions; action `Act32` is skipped."));
    EXPECT_TRUE(log.Contains("Scenario `crowd`, action `Act0`: condition id 7 names no condition; the item is skipped."));
    EXPECT_TRUE(log.Contains("Scenario `crowd`, goal `Goal`: condition id -1 names no condition"));
    EXPECT_EQ(planner.Atoms(), (std::vector<std::string>{"seen"})); // no atom for a missing name
    EXPECT_TRUE(planner.FindAction("Act0")->pre.GetValue(0));
    EXPECT_EQ(planner.FindAction("Act1")->cost, 0); // the search ends only on costs of 0 or more
    EXPECT_TRUE(log.Contains("action `Act1`: cost -4 is below 0"));
}

namespace {

// A data root of its own with a sound scenario, a state template and a template without a state.
class ScenarioDataTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        root = harness.TemporaryDir() + "/data";
        Write("ProjectSettings.json", "{}");
        Write("Prefabs/AI/Idle.prefab.json", R"({"objects": [{"id": 1, "name": "Idle", "components": [{"type": "KelAIState"}]}]})");
        Write("Prefabs/AI/Plain.prefab.json", R"({"objects": [{"id": 1, "name": "Plain"}]})");
        Write("Data/AI/guard.asset.json", Scenario(R"([{"id": 0, "name": "seen"}, {"id": 1, "name": "won"}])", true));
        Platform::Assets::SetRoot(root);
    }
    void TearDown() override { Platform::Assets::SetRoot("data"); }
    // Writes relative to the fixture's own root, not the asset root, so files can be laid down
    // before SetRoot points the loader at them. ASSERT_TRUE leaves just this function when it
    // fails.
    void Write(const std::string& aPath, const std::string& aText) { ASSERT_TRUE(Platform::Files::WriteText(root + "/" + aPath, aText)); }
    // Builds the asset's JSON with three parts left open: the condition array, the default flag of
    // the goal and the path of the state template. `aConditions` is spliced in as it is and must
    // be a complete JSON array. The action's effect and the goal both name id 1, so sound data
    // needs a condition at position 1.
    static std::string Scenario(const std::string& aConditions, bool aDefaultGoal, const std::string& aIdleState = "Prefabs/AI/Idle") {
        return R"({"type": "KelAIScenario", "fields": {"conditions": {"list": )" + aConditions + R"(},
            "actions": [{"name": "Idle", "isDefault": true, "state": {"asset": ")" +
               aIdleState + R"("}, "cost": 1, "post": [{"id": 1, "value": true}]}],
            "goals": [{"name": "Win", "isDefault": )" +
               (aDefaultGoal ? "true" : "false") + R"(, "conditions": [{"id": 1, "value": true}]}],
            "worldStates": [{"position": [10, 20], "isAutoUpdate": true, "list": [{"id": 0, "value": true}]}]}})";
    }

    Platform::TestHarness harness;
    std::string root;
};

} // namespace

TEST_F(ScenarioDataTest, AScenarioLoadsByPathWithItsStateTemplates) {
    auto scenario = Platform::Assets::Load<KelAIScenario>("Data/AI/guard");
    ASSERT_NE(scenario, nullptr);
    // The JSON has no name field; the name comes from the asset's file name, without folder or
    // extension.
    EXPECT_EQ(scenario->GetName(), "guard");
    ASSERT_EQ(scenario->conditions.Count(), 2);
    EXPECT_EQ(*scenario->conditions.GetName(1), "won");
    ASSERT_EQ(scenario->actions.size(), 1u);
    ASSERT_NE(scenario->actions[0].state, nullptr);
    EXPECT_EQ(scenario->actions[0].state->Root().GetName(), "Idle");
    EXPECT_TRUE(scenario->actions[0].post.at(0).value);
    EXPECT_TRUE(scenario->worldStates.at(0).isAutoUpdate);
    EXPECT_EQ(CheckScenario(*scenario, "guard"), 0);
}

TEST_F(ScenarioDataTest, TheDataCheckNamesTheFileOfABrokenScenario) {
    // The untouched root has to give zero problems first, otherwise a count above zero in the rows
    // below could come from the fixture's own files.
    EXPECT_EQ(Platform::DataCheck::Run(root).problems, 0);
    struct Row {
        const char* name;
        std::string text;
        const char* problem;
    };
    const std::vector<Row> rows = {
        {"ids skip a position", Scenario(R"([{"id": 0, "name": "seen"}, {"id": 2, "name": "won"}])", true),
         "condition `won` at position 1 has id 2; ids equal positions"},
        {"no default goal", Scenario(R"([{"id": 0, "name": "seen"}, {"id": 1, "name": "won"}])", false), "has no default goal"},
        {"a template without a state", Scenario(R"([{"id": 0, "name": "seen"}, {"id": 1, "name": "won"}])", true, "Prefabs/AI/Plain"),
         "action `Idle`: its state template `Plain` holds no KelAIState"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites the same file, so one broken scenario exists at a time beside the
        // sound `guard`, which must stay out of the log.
        Write("Data/AI/broken.asset.json", row.text);
        Platform::ScopedLogCapture log;
        EXPECT_GT(Platform::DataCheck::Run(root).problems, 0);
        // The searched text starts at the relative path, without an opening backtick, so it also
        // matches a message that puts a longer path in front.
        EXPECT_TRUE(log.Contains("Data/AI/broken.asset.json` " + std::string(row.problem)));
        EXPECT_FALSE(log.Contains("guard.asset.json"));
    }
}

TEST(KelAIScenarioCheck, CountsEveryProblemOnce) {
    KelAIScenario scenario;
    // This makes c0 to c32, one name above the limit. The `c0` added after the loop makes a 34th
    // entry but no new name, which is why the message speaks of 33 names and the repetition counts
    // as a problem of its own.
    for (int i = 0; i < 33; ++i)
        scenario.AddCondition("c" + std::to_string(i));
    scenario.AddCondition("c0");
    for (int i = 0; i < 33; ++i)
        scenario.actions.push_back(Action("a" + std::to_string(i), AiTests::StateTemplate("S")));
    // The 33 actions above each have a template, so `Bare` alone accounts for the missing
    // template, the negative cost and the unknown id, and it raises the number of action names to
    // 34.
    scenario.actions.push_back(Action("Bare", nullptr, -1, {}, {{40, true}}));
    Platform::ScopedLogCapture log;
    // 33 condition names, a name twice, 34 action names, a missing template, a negative cost, an unknown
    // id, no default action, no default goal.
    EXPECT_EQ(CheckScenario(scenario, "crowd.asset.json"), 8);
    EXPECT_TRUE(log.Contains("`crowd.asset.json` has 33 condition names; the planner takes at most 32."));
    EXPECT_TRUE(log.Contains("`crowd.asset.json` names condition `c0` twice."));
    EXPECT_TRUE(log.Contains("`crowd.asset.json` has 34 action names; the planner takes at most 32."));
    EXPECT_TRUE(log.Contains("`crowd.asset.json` action `Bare` has no state template."));
    EXPECT_TRUE(log.Contains("`crowd.asset.json` action `Bare` (post): condition id 40 names no condition."));
}

// The sample scenario under data/ is one an agent runs: seeing the enemy, it plans the approach
// and the attack.
TEST(KelAIScenario, TheSampleScenarioPlansTheApproachAndTheAttack) {
    Platform::TestHarness harness;
    auto scenario = Platform::Assets::Load<KelAIScenario>("Data/AI/sample_scenario");
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(CheckScenario(*scenario, "sample_scenario"), 0);
    KelAIPlanner planner;
    planner.LoadScenario(*scenario);
    KelAICondition world;
    // Item ids can serve directly as atom indices because LoadScenario made atom i from condition
    // i. The world state has to set the atoms the goal asks for, even to false: an unset atom
    // counts as met, and a goal met at the start gives an empty plan.
    for (const KelAIScenarioItem& item : scenario->worldStates.at(0).list)
        world.Set(item.id, item.value);
    KelAIPlan plan;
    planner.MakePlan(plan, world, *planner.GetDefaultGoal());
    EXPECT_TRUE(plan.isSuccess);
    ASSERT_EQ(plan.Count(), 2);
    EXPECT_EQ(plan[0], "Approach");
    EXPECT_EQ(plan[1], "Attack");
    EXPECT_EQ(planner.GetDefaultAction()->name, "Idle");
}
