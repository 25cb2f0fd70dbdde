#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/ai/KelAIAction.h"
#include "framework/ai/KelAICondition.h"
#include "framework/ai/KelAINode.h"
#include "framework/ai/KelAIPlan.h"
#include "framework/core/KelEvent.h"

namespace Kelmont::AI {

class KelAIScenario;

/// The goal-oriented action planner: the atom names, up to 32 actions, the named goals, and an
/// A* search over world states for the cheapest chain of actions that meets a goal. Filled once
/// from a scenario (`LoadScenario`), then used for searches only. Main thread only.
///
/// Actions and goals live as long as the planner (until `Clear` for actions); references to
/// them stay valid while others are added.
class KelAIPlanner {
public:
    static constexpr int MAX_ATOMS = KelAICondition::kAtomCount;
    static constexpr int MAX_ACTIONS = 32;

    using PlanUpdatedDelegate = std::function<void(KelAIPlan& aNewPlan)>;
    /// Raised after every search with the filled plan.
    KelEvent<KelAIPlan&> EventPlanUpdated;

    KelAIPlanner() = default;
    KelAIPlanner(const KelAIPlanner&) = delete; // the agent's goal and the event's handlers point into it
    KelAIPlanner& operator=(const KelAIPlanner&) = delete;

    /// The position of the name among the atoms; a new name is appended while fewer than 32
    /// exist, otherwise it gives -1.
    int GetAtomIndex(const std::string& aAtomName);
    /// The action of that name, else a new one with cost 1; nullptr when 32 exist and the name is new.
    KelAIAction* GetAction(const std::string& aActionName);
    [[nodiscard]] KelAIAction* FindAction(const std::string& aActionName);
    [[nodiscard]] const KelAIAction* FindAction(const std::string& aActionName) const;
    /// The goal of that name, else a new empty goal of that name.
    KelAICondition& GetGoal(const std::string& aGoalName);
    [[nodiscard]] KelAICondition* FindGoal(const std::string& aGoalName);
    /// The default action or goal the scenario named; nullptr when none.
    [[nodiscard]] KelAIAction* GetDefaultAction();
    [[nodiscard]] KelAICondition* GetDefaultGoal();

    /// Sets an atom of the action's precondition or effect (making the action when it is new);
    /// false when no action is had or the atom has no index.
    bool Pre(const std::string& aActionName, const std::string& aAtomName, bool aValue);
    bool Post(const std::string& aActionName, const std::string& aAtomName, bool aValue);
    /// False when no action is had. A negative cost counts as 0: the search ends only on costs >= 0.
    bool SetCost(const std::string& aActionName, int aCost);
    /// Forgets atoms and actions; goals and the default indexes stay.
    void Clear();

    /// Searches a chain from aCurrent to aGoal and fills aPlan in place. aCurrent is not changed.
    void MakePlan(KelAIPlan& aPlan, const KelAICondition& aCurrent, const KelAICondition& aGoal);
    /// Every action whose precondition matches aCurrent, in action order.
    [[nodiscard]] std::vector<const KelAIAction*> GetPossibleTransitions(const KelAICondition& aCurrent) const;
    /// The index of the first node whose world equals aCondition, or -1.
    [[nodiscard]] static int FindEqual(const std::vector<KelAINode>& aList, const KelAICondition& aCondition);
    /// One child of an expansion (world, cost, sum, action and parent filled): a world already in
    /// open is replaced only by a strictly cheaper child, a world in closed is dropped unless the
    /// child is strictly cheaper, which removes the closed entry; the child joins open only when
    /// its world is then in neither list. True when it joined.
    static bool OfferChild(std::vector<KelAINode>& aOpen, std::vector<KelAINode>& aClosed, KelAINode aChild);
    /// Fills aPlan with the actions that lead from the start to aGoal, following parents through aClosed.
    static void ReconstructPlan(KelAIPlan& aPlan, const std::vector<KelAINode>& aClosed, const KelAINode& aGoal);

    /// Fills the planner from a scenario asset (see KelAIPlanner.cpp for the order).
    void LoadScenario(const KelAIScenario& aScenario);

    [[nodiscard]] const std::vector<std::string>& Atoms() const { return _atoms; }
    [[nodiscard]] const std::deque<KelAIAction>& Actions() const { return _actions; }
    [[nodiscard]] const std::deque<KelAICondition>& Goals() const { return _goals; }
    [[nodiscard]] const std::string& ScenarioName() const { return _scenarioName; }

private:
    std::vector<std::string> _atoms;
    std::deque<KelAIAction> _actions; // at most MAX_ACTIONS, in the order added
    std::deque<KelAICondition> _goals;
    std::string _scenarioName;
    int _defActionIndex = -1;
    int _defGoalIndex = -1;
};

} // namespace Kelmont::AI
