/*
 * Turns a scenario into atoms, actions and goals, and searches for a chain of actions that leads
 * from a world to a goal. LoadScenario registers the atoms first, because the conditions of
 * actions and goals refer to them by index. MakePlan is a best-first search in the manner of A*:
 * it expands the open node with the smallest cost plus heuristic, OfferChild decides which
 * children are kept, and ReconstructPlan reads the path back. Actions and goals sit in deques, so
 * pointers to them survive later additions at the end.
 */
#include "framework/ai/KelAIPlanner.h"

#include <algorithm>

#include "framework/ai/KelAIScenario.h"
#include "framework/log/K.h"

namespace Kelmont::AI {

namespace {
constexpr const char* kSender = "KelAIPlanner";

/// The position of an element of aList (a deque is not contiguous: no pointer arithmetic).
template <class T>
int PositionOf(const std::deque<T>& aList, const T& aElement) {
    for (size_t i = 0; i < aList.size(); ++i) {
        // Compares addresses, not contents; -1 means that aElement is not stored in this list.
        if (&aList[i] == &aElement)
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace

// Looks a name up and registers it when new, so even a query can use up an atom. The index is the
// order of first use. When MAX_ATOMS are taken, a new name gives -1, which KelAICondition::Set
// rejects.
int KelAIPlanner::GetAtomIndex(const std::string& aAtomName) {
    const auto found = std::find(_atoms.begin(), _atoms.end(), aAtomName);
    if (found != _atoms.end())
        return static_cast<int>(found - _atoms.begin());
    if (static_cast<int>(_atoms.size()) >= MAX_ATOMS)
        return -1;
    _atoms.push_back(aAtomName);
    return static_cast<int>(_atoms.size()) - 1;
}

// Finds or creates: a new action starts with cost 1 and no conditions. Callers must handle
// nullptr, which a new name gets once MAX_ACTIONS exist. FindAction is the form that never adds.
KelAIAction* KelAIPlanner::GetAction(const std::string& aActionName) {
    if (KelAIAction* action = FindAction(aActionName))
        return action;
    if (static_cast<int>(_actions.size()) >= MAX_ACTIONS)
        return nullptr;
    return &_actions.emplace_back(aActionName, 1);
}

KelAIAction* KelAIPlanner::FindAction(const std::string& aActionName) {
    const auto found =
        std::find_if(_actions.begin(), _actions.end(), [&](const KelAIAction& aAction) { return aAction.name == aActionName; });
    return found == _actions.end() ? nullptr : &*found;
}

const KelAIAction* KelAIPlanner::FindAction(const std::string& aActionName) const {
    // Casting const away is harmless here because the other overload only reads the list.
    return const_cast<KelAIPlanner*>(this)->FindAction(aActionName);
}

KelAICondition& KelAIPlanner::GetGoal(const std::string& aGoalName) {
    if (KelAICondition* goal = FindGoal(aGoalName))
        return *goal;
    return _goals.emplace_back(aGoalName);
}

KelAICondition* KelAIPlanner::FindGoal(const std::string& aGoalName) {
    const auto found = std::find_if(_goals.begin(), _goals.end(), [&](const KelAICondition& aGoal) { return aGoal.name == aGoalName; });
    return found == _goals.end() ? nullptr : &*found;
}

KelAIAction* KelAIPlanner::GetDefaultAction() {
    // An index outside the list, as after Clear has emptied the actions, gives nullptr instead of
    // an invalid access.
    if (_defActionIndex < 0 || _defActionIndex >= static_cast<int>(_actions.size()))
        return nullptr;
    return &_actions[static_cast<size_t>(_defActionIndex)];
}

KelAICondition* KelAIPlanner::GetDefaultGoal() {
    if (_defGoalIndex < 0 || _defGoalIndex >= static_cast<int>(_goals.size()))
        return nullptr;
    return &_goals[static_cast<size_t>(_defGoalIndex)];
}

bool KelAIPlanner::Pre(const std::string& aActionName, const std::string& aAtomName, bool aValue) {
    KelAIAction* action = GetAction(aActionName);
    // The atom is looked up only when the action exists, so a refused action does not register a
    // new atom.
    return action != nullptr && action->pre.Set(GetAtomIndex(aAtomName), aValue);
}

bool KelAIPlanner::Post(const std::string& aActionName, const std::string& aAtomName, bool aValue) {
    KelAIAction* action = GetAction(aActionName);
    return action != nullptr && action->post.Set(GetAtomIndex(aAtomName), aValue);
}

bool KelAIPlanner::SetCost(const std::string& aActionName, int aCost) {
    KelAIAction* action = GetAction(aActionName);
    if (action == nullptr)
        return false;
    action->cost = std::max(aCost, 0);
    return true;
}

void KelAIPlanner::Clear() {
    _atoms.clear();
    _actions.clear();
}

std::vector<const KelAIAction*> KelAIPlanner::GetPossibleTransitions(const KelAICondition& aCurrent) const {
    std::vector<const KelAIAction*> result;
    for (const KelAIAction& action : _actions) {
        // An atom the world does not specify does not block an action; only a contradicting value
        // does.
        if (action.pre.Match(aCurrent))
            result.push_back(&action);
    }
    return result;
}

int KelAIPlanner::FindEqual(const std::vector<KelAINode>& aList, const KelAICondition& aCondition) {
    for (size_t i = 0; i < aList.size(); ++i) {
        // Compares values without masks, so two worlds that differ only in which atoms are
        // specified count as the same node.
        if (aList[i].world.Equals(aCondition))
            return static_cast<int>(i);
    }
    return -1;
}

// Example: "load" costs 1 and sets loaded; "shoot" needs loaded, costs 2 and sets dead. The world
// specifies both as false and the goal is dead. The start has sum 0 + 1. Only "load" applies,
// giving 1 + 1 = 2; from there "shoot" gives 3 + 0 = 3, while a second "load" is refused as no
// cheaper. The last node meets the goal, and the plan is load, shoot.
void KelAIPlanner::MakePlan(KelAIPlan& aPlan, const KelAICondition& aCurrent, const KelAICondition& aGoal) {
    // 1. Two empty node lists.
    std::vector<KelAINode> open;
    std::vector<KelAINode> closed;

    // 2. The start node: the caller's world, read only.
    KelAINode start;
    start.world = aCurrent.Clone();
    start.heuristic = aCurrent.Heuristic(aGoal);
    start.sum = start.heuristic;
    open.push_back(std::move(start));

    // 3. Expand the cheapest open node until one meets the goal or none is left.
    KelAINode node;
    bool success = false;
    while (!open.empty()) {
        // 3.1 Smallest sum; among equal sums the earliest in open.
        size_t chosen = 0;
        for (size_t i = 1; i < open.size(); ++i) {
            // The strict comparison keeps the earlier node on a tie, which makes the result
            // repeatable for the same input.
            if (open[i].sum < open[chosen].sum)
                chosen = i;
        }
        // 3.2
        node = std::move(open[chosen]);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(chosen));
        // 3.3
        if (node.world.Match(aGoal)) {
            success = true;
            break;
        }
        // 3.4
        closed.push_back(node);
        // 3.5 One child per applicable action, in action order.
        for (const KelAIAction* action : GetPossibleTransitions(node.world)) {
            // 3.5.1 and 3.5.2
            KelAINode child;
            child.world = node.world.Clone();
            child.world.Act(action->post);
            child.cost = node.cost + action->cost;
            child.heuristic = child.world.Heuristic(aGoal);
            child.sum = child.cost + child.heuristic;
            child.action = action->name;
            // The parent is kept as a world, not as a pointer or index, because both lists shift
            // and reallocate as the search goes on.
            child.parent = node.world;
            // 3.5.3 to 3.5.6
            (void)OfferChild(open, closed, std::move(child));
        }
    }

    // 4. On failure the node is the last one taken from open. 5. Read the path back.
    ReconstructPlan(aPlan, closed, node);
    // 6.
    aPlan.isSuccess = success;
    // 7.
    EventPlanUpdated.Invoke(aPlan);
}

// Keeps each set of values at most once across both lists. An open node of cost 5 gives way to a
// child of cost 3, while a child of cost 5 is dropped in favour of the older node. Returns true
// only when the child was added.
bool KelAIPlanner::OfferChild(std::vector<KelAINode>& aOpen, std::vector<KelAINode>& aClosed, KelAINode aChild) {
    // Both looked up before anything is removed.
    int o = FindEqual(aOpen, aChild.world);
    int c = FindEqual(aClosed, aChild.world);
    if (o >= 0 && aChild.cost < aOpen[static_cast<size_t>(o)].cost) {
        aOpen.erase(aOpen.begin() + o);
        o = -1;
    }
    if (c >= 0) {
        if (aChild.cost >= aClosed[static_cast<size_t>(c)].cost)
            return false;
        // A closed world can be reached more cheaply later, because one action may correct several
        // atoms and the heuristic can then overestimate. Removing it here lets the cheaper child
        // be expanded again.
        aClosed.erase(aClosed.begin() + c);
        c = -1;
    }
    if (o != -1 || c != -1)
        return false;
    aOpen.push_back(std::move(aChild));
    return true;
}

void KelAIPlanner::ReconstructPlan(KelAIPlan& aPlan, const std::vector<KelAINode>& aClosed, const KelAINode& aGoal) {
    aPlan.Reset();
    const KelAINode* node = &aGoal;
    // With costs of 0 or more the parents never loop: each step reaches a node no dearer and
    // expanded earlier, or a strictly cheaper one.
    while (node != nullptr && node->parent.has_value()) {
        // The walk runs from the end to the start, so each name goes in front and the plan reads
        // in running order.
        aPlan.Insert(node->action);
        const int parent = FindEqual(aClosed, *node->parent);
        if (parent >= 0) {
            node = &aClosed[static_cast<size_t>(parent)];
        } else {
            // A parent that was reopened and not yet expanded again is absent from closed. The
            // walk then moves to the first closed node, which is the start while costs are 0 or
            // more, and ends there.
            node = aClosed.empty() ? nullptr : &aClosed.front();
        }
    }
}

// Adds to what the planner already holds, as Clear is not called. Entries with a repeated name
// meet in one action or goal: their conditions merge atom by atom, and a later value overrides an
// earlier one.
void KelAIPlanner::LoadScenario(const KelAIScenario& aScenario) {
    // 1. The name, for messages.
    _scenarioName = aScenario.GetName();
    const std::string where = "Scenario `" + _scenarioName + "`";
    // 2. Condition i becomes atom i.
    for (const KelAIScenarioConditionItem& condition : aScenario.conditions.list) {
        // A repeated condition name gets its existing index and shifts those after it: A, B, A, C
        // become 0, 1, 0, 2.
        if (GetAtomIndex(condition.name) < 0)
            K::Warning(where + " has more than 32 conditions; `" + condition.name + "` is skipped.", kSender);
    }
    // Sets the atom of each item; an item whose id names no condition is skipped.
    auto apply = [&](KelAICondition& aTarget, const std::vector<KelAIScenarioItem>& aItems, const std::string& aOwner) {
        for (const KelAIScenarioItem& item : aItems) {
            const std::string* name = aScenario.conditions.GetName(item.id);
            if (name == nullptr) {
                K::Warning(where + ", " + aOwner + ": condition id " + std::to_string(item.id) +
                               " names no condition; the item is skipped.",
                           kSender);
                continue;
            }
            // For a condition skipped above as surplus the index is -1, so this item changes
            // nothing.
            aTarget.Set(GetAtomIndex(*name), item.value);
        }
    };
    // 3. Actions in asset order; of several defaults the last wins.
    for (const KelAIScenarioAction& entry : aScenario.actions) {
        KelAIAction* action = GetAction(entry.name);
        if (action == nullptr) {
            K::Warning(where + " has more than 32 actions; action `" + entry.name + "` is skipped.", kSender);
            continue;
        }
        action->state = entry.state;
        action->cost = entry.cost;
        if (entry.cost < 0) {
            K::Warning(where + ", action `" + entry.name + "`: cost " + std::to_string(entry.cost) + " is below 0; it counts as 0.",
                       kSender);
            // The search relies on costs of 0 or more: a negative one would let a loop of actions
            // grow cheaper with each round.
            action->cost = 0;
        }
        apply(action->pre, entry.pre, "action `" + entry.name + "`");
        apply(action->post, entry.post, "action `" + entry.name + "`");
        if (entry.isDefault)
            _defActionIndex = PositionOf(_actions, *action);
    }
    // 4. Goals in asset order.
    for (const KelAIScenarioGoal& entry : aScenario.goals) {
        KelAICondition& goal = GetGoal(entry.name);
        apply(goal, entry.conditions, "goal `" + entry.name + "`");
        if (entry.isDefault)
            _defGoalIndex = PositionOf(_goals, goal);
    }
}

} // namespace Kelmont::AI
