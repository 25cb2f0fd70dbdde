/*
 * Looks through one scenario for data that the planner or an agent could not use, logs a warning
 * for each finding and returns their number. `CheckScenario` runs a short-lived checker over the
 * conditions, then the actions, the goals and the two defaults; a finding does not stop the run,
 * so one pass reports them together. The same check is also registered with the data check, where
 * it picks out the assets that are scenarios.
 */
#include "framework/ai/KelAIScenarioCheck.h"

#include <algorithm>
#include <set>

#include "framework/ai/KelAIPlanner.h"
#include "framework/ai/KelAIScenario.h"
#include "framework/ai/KelAIState.h"
#include "framework/log/K.h"
#include "platform/assets/DataCheck.h"
#include "platform/assets/Template.h"

namespace Kelmont::AI {

namespace {

constexpr const char* kSender = "KelAIScenario";

class ScenarioChecker {
public:
    ScenarioChecker(const KelAIScenario& aScenario, const std::string& aFile) : _scenario(aScenario), _file(aFile) {}

    int Run() {
        CheckConditions();
        std::set<std::string> actionNames;
        bool hasDefaultAction = false;
        for (const KelAIScenarioAction& action : _scenario.actions) {
            // Names are counted rather than entries, since the planner's `GetAction` gives the
            // same action for a repeated name: 33 entries with two sharing a name make 32 names
            // and pass.
            actionNames.insert(action.name);
            hasDefaultAction = hasDefaultAction || action.isDefault;
            CheckAction(action);
        }
        if (actionNames.size() > static_cast<size_t>(KelAIPlanner::MAX_ACTIONS)) {
            Problem("has " + std::to_string(actionNames.size()) + " action names; the planner takes at most 32");
        }
        bool hasDefaultGoal = false;
        for (const KelAIScenarioGoal& goal : _scenario.goals) {
            hasDefaultGoal = hasDefaultGoal || goal.isDefault;
            CheckItems(goal.conditions, "goal `" + goal.name + "`");
        }
        // One default is enough, and several pass without a warning; an empty action list ends up
        // here as well.
        if (!hasDefaultAction)
            Problem("has no default action");
        if (!hasDefaultGoal)
            Problem("has no default goal");
        return _problems;
    }

private:
    void Problem(const std::string& aText) {
        K::Warning("`" + _file + "` " + aText + ".", kSender);
        ++_problems;
    }

    void CheckConditions() {
        std::set<std::string> names;
        const std::vector<KelAIScenarioConditionItem>& list = _scenario.conditions.list;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].id != static_cast<int>(i)) {
                Problem("condition `" + list[i].name + "` at position " + std::to_string(i) + " has id " + std::to_string(list[i].id) +
                        "; ids equal positions");
            }
            // `insert` reports false for a name already seen, so a name used three times is warned
            // about twice.
            if (!names.insert(list[i].name).second)
                Problem("names condition `" + list[i].name + "` twice");
        }
        if (names.size() > static_cast<size_t>(KelAIPlanner::MAX_ATOMS)) {
            Problem("has " + std::to_string(names.size()) + " condition names; the planner takes at most 32");
        }
    }

    void CheckAction(const KelAIScenarioAction& aAction) {
        const std::string item = "action `" + aAction.name + "`";
        // The null test has to come first, because the next branch goes through `state` to reach
        // the root.
        if (aAction.state == nullptr) {
            Problem(item + " has no state template");
        } else if (aAction.state->Root().GetComponent<KelAIState>() == nullptr) {
            Problem(item + ": its state template `" + aAction.state->Root().GetName() + "` holds no KelAIState");
        }
        if (aAction.cost < 0)
            Problem(item + " has cost " + std::to_string(aAction.cost) + "; costs are 0 or more");
        CheckItems(aAction.pre, item + " (pre)");
        CheckItems(aAction.post, item + " (post)");
    }

    void CheckItems(const std::vector<KelAIScenarioItem>& aItems, const std::string& aOwner) {
        for (const KelAIScenarioItem& entry : aItems) {
            // Looks up by id, not by position, so a condition list that is out of order does not
            // by itself raise a warning for each item; `CheckConditions` reports the order.
            if (_scenario.conditions.GetName(entry.id) == nullptr)
                Problem(aOwner + ": condition id " + std::to_string(entry.id) + " names no condition");
        }
    }

    // Both members are references, so the scenario and the file name must outlive the checker;
    // `CheckScenario` uses it within a single expression.
    const KelAIScenario& _scenario;
    const std::string& _file;
    int _problems = 0;
};

// Every scenario asset the data check loads is checked too.
const bool kRegistered = [] {
    Platform::DataCheck::RegisterAssetCheck([](const std::string& aFile, const Platform::Object& aAsset) {
        // The cast gives null for assets of other types, which are passed over. The count is
        // dropped because the warnings are already logged.
        if (const auto* scenario = dynamic_cast<const KelAIScenario*>(&aAsset))
            (void)CheckScenario(*scenario, aFile);
    });
    return true;
}();

} // namespace

int CheckScenario(const KelAIScenario& aScenario, const std::string& aFile) { return ScenarioChecker(aScenario, aFile).Run(); }

} // namespace Kelmont::AI
