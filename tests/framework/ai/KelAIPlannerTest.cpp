#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ai/KelAIPlanner.h"

using Kelmont::AI::KelAICondition;
using Kelmont::AI::KelAINode;
using Kelmont::AI::KelAIPlan;
using Kelmont::AI::KelAIPlanner;

namespace {

std::string Joined(const KelAIPlan& aPlan) {
    std::string text;
    for (int i = 0; i < aPlan.Count(); ++i)
        text += (i > 0 ? "," : "") + aPlan[i];
    return text;
}

/// Masks every named atom false, so no precondition is met by an atom left unset.
void AllFalse(KelAIPlanner& aPlanner, KelAICondition& aWorld, const std::vector<std::string>& aAtoms) {
    for (const std::string& atom : aAtoms)
        aWorld.Set(aPlanner, atom, false);
}

/// Two chains of equal cost to "c": X then Z, and Y then W; aFirst names which of X and Y is made first.
auto EqualSums(std::vector<std::string> aFirst) {
    return [aFirst](KelAIPlanner& aPlanner, KelAICondition& aStart, KelAICondition& aGoal) {
        AllFalse(aPlanner, aStart, {"a", "b", "c"});
        for (const std::string& action : aFirst)
            aPlanner.Post(action, action == "X" ? "a" : "b", true);
        aPlanner.Pre("Z", "a", true);
        aPlanner.Post("Z", "c", true);
        aPlanner.Pre("W", "b", true);
        aPlanner.Post("W", "c", true);
        aGoal.Set(aPlanner, "c", true);
    };
}

struct SearchCase {
    const char* name;
    std::function<void(KelAIPlanner&, KelAICondition& aStart, KelAICondition& aGoal)> build;
    std::string plan;
    bool success;
};

} // namespace

TEST(KelAIPlanner, SearchFollowsItsStepsOnEveryEdgeCase) {
    const std::vector<SearchCase> cases = {
        {"no action at all",
         [](KelAIPlanner&, KelAICondition& aStart, KelAICondition& aGoal) {
             aStart.Set(0, false);
             aGoal.Set(0, true);
         },
         "", false},
        {"no action whose precondition matches",
         [](KelAIPlanner& aPlanner, KelAICondition& aStart, KelAICondition& aGoal) {
             AllFalse(aPlanner, aStart, {"armed", "won"});
             aPlanner.Pre("Shoot", "armed", true);
             aPlanner.Post("Shoot", "won", true);
             aGoal.Set(aPlanner, "won", true);
         },
         "", false},
        {"the start already meets the goal",
         [](KelAIPlanner& aPlanner, KelAICondition& aStart, KelAICondition& aGoal) {
             aStart.Set(aPlanner, "won", true);
             aPlanner.Post("Win", "won", true);
             aGoal.Set(aPlanner, "won", true);
         },
         "", true},
        {"a goal atom the world never set counts as met",
         [](KelAIPlanner& aPlanner, KelAICondition&, KelAICondition& aGoal) {
             aPlanner.Post("Win", "won", true);
             aGoal.Set(aPlanner, "won", true);
         },
         "", true},
        {"the cheapest chain",
         [](KelAIPlanner& aPlanner, KelAICondition& aStart, KelAICondition& aGoal) {
             AllFalse(aPlanner, aStart, {"near", "won"});
             aPlanner.Post("Approach", "near", true);
             aPlanner.Pre("Stab", "near", true);
             aPlanner.Post("Stab", "won", true);
             aPlanner.Post("Snipe", "won", true);
             aPlanner.SetCost("Snipe", 5);
             aGoal.Set(aPlanner, "won", true);
         },
         "Approach,Stab", true},
        // Both chains cost 2; the child of the first action joins open first, so it is expanded
        // first and its child is the earlier of the two goal nodes.
        {"of equal sums the earlier open node is expanded first", EqualSums({"X", "Y"}), "X,Z", true},
        {"of equal sums the earlier open node is expanded first, actions swapped", EqualSums({"Y", "X"}), "Y,W", true},
        // A zero-cost action that changes nothing gives the start's world at the start's cost: it
        // is dropped, so the search ends (taking it in would loop for ever).
        {"a child equal to a closed node of the same cost is dropped",
         [](KelAIPlanner& aPlanner, KelAICondition& aStart, KelAICondition& aGoal) {
             AllFalse(aPlanner, aStart, {"a", "won"});
             aPlanner.Post("Stay", "a", false);
             aPlanner.SetCost("Stay", 0);
             aGoal.Set(aPlanner, "won", true);
         },
         "", false},
        // The child sets a mask the start lacks but keeps every value: the same world, dropped.
        // Were masks compared, the child would be expanded and the failed plan would read "Mark".
        {"equal values with other masks are one world",
         [](KelAIPlanner& aPlanner, KelAICondition& aStart, KelAICondition& aGoal) {
             aStart.Set(aPlanner, "won", false);
             aPlanner.Post("Mark", "a", false);
             aGoal.Set(aPlanner, "won", true);
         },
         "", false},
        // P reaches the world W dearly and W is closed; the free path Q, R reaches W again later,
        // which takes W out of closed and opens it anew, so the plan follows the free path.
        {"a strictly cheaper child reopens a closed world",
         [](KelAIPlanner& aPlanner, KelAICondition& aStart, KelAICondition& aGoal) {
             const std::vector<std::string> wide = {"h1", "h2", "k1", "k2"};
             AllFalse(aPlanner, aStart, {"g", "h1", "h2", "k1", "k2", "q"});
             for (const std::string& atom : wide) {
                 aPlanner.Post("P", atom, true);
                 aPlanner.Post("R", atom, true);
                 aGoal.Set(aPlanner, atom, true);
             }
             aPlanner.SetCost("P", 3);
             aPlanner.Post("Q", "q", true);
             aPlanner.SetCost("Q", 0);
             aPlanner.Pre("R", "q", true);
             aPlanner.Post("R", "q", false);
             aPlanner.SetCost("R", 0);
             aPlanner.Pre("G", "h1", true);
             aPlanner.Post("G", "g", true);
             aPlanner.SetCost("G", 10);
             aGoal.Set(aPlanner, "g", true);
         },
         "Q,R,G", true},
        // No action sets "won": the search fails after expanding the world Look made, and the
        // plan holds the path to it.
        {"a failed search holds the path to the last expanded node",
         [](KelAIPlanner& aPlanner, KelAICondition& aStart, KelAICondition& aGoal) {
             AllFalse(aPlanner, aStart, {"seen", "won"});
             aPlanner.Post("Look", "seen", true);
             aGoal.Set(aPlanner, "won", true);
         },
         "Look", false},
    };
    for (const SearchCase& row : cases) {
        SCOPED_TRACE(row.name);
        KelAIPlanner planner;
        KelAICondition start;
        KelAICondition goal("Goal");
        row.build(planner, start, goal);
        const KelAICondition before = start;
        KelAIPlan plan;
        plan.Insert("left over");
        int raised = 0;
        planner.EventPlanUpdated.Add([&](KelAIPlan& aPlan) {
            ++raised;
            EXPECT_EQ(&aPlan, &plan);
        });
        planner.MakePlan(plan, start, goal);
        EXPECT_EQ(Joined(plan), row.plan);
        EXPECT_EQ(plan.isSuccess, row.success);
        EXPECT_EQ(raised, 1);
        // The caller's world state is read, never changed.
        EXPECT_EQ(start.values, before.values);
        EXPECT_EQ(start.mask, before.mask);
    }
}

// A world is never in open and closed at once within one search, so the rule for a child that
// equals both is shown on the child step itself.
TEST(KelAIPlanner, AChildStepFollowsTheOpenAndClosedRules) {
    auto nodeOf = [](int aCost, bool aA) {
        KelAINode node;
        node.world.Set(0, aA);
        node.cost = aCost;
        node.sum = aCost;
        return node;
    };
    struct StepCase {
        const char* name;
        std::vector<KelAINode> open;
        std::vector<KelAINode> closed;
        int g;
        size_t openAfter;
        size_t closedAfter;
        bool added;
    };
    const std::vector<StepCase> cases = {
        {"a new world joins open", {}, {}, 1, 1, 0, true},
        {"equal to a closed node of the same cost: dropped", {}, {nodeOf(2, true)}, 2, 0, 1, false},
        {"equal to a closed node, strictly cheaper: closed removed, joins open", {}, {nodeOf(2, true)}, 1, 1, 0, true},
        {"equal to a dearer open node: replaced", {nodeOf(3, true)}, {}, 2, 1, 0, true},
        {"equal to a not-dearer open node: nothing", {nodeOf(2, true)}, {}, 2, 1, 0, false},
        {"equal to a not-dearer open node and a dearer closed node: closed removed, nothing added",
         {nodeOf(2, true)},
         {nodeOf(5, true)},
         3,
         1,
         0,
         false},
    };
    for (StepCase row : cases) {
        SCOPED_TRACE(row.name);
        KelAINode child = nodeOf(row.g, true);
        child.action = "Act";
        EXPECT_EQ(KelAIPlanner::OfferChild(row.open, row.closed, std::move(child)), row.added);
        EXPECT_EQ(row.open.size(), row.openAfter);
        EXPECT_EQ(row.closed.size(), row.closedAfter);
        if (row.added) {
            EXPECT_EQ(row.open.back().action, "Act");
            EXPECT_EQ(row.open.back().cost, row.g);
        }
    }
}

TEST(KelAIPlanner, LimitsGiveFalseNoneOrEmpty) {
    KelAIPlanner planner;
    KelAICondition condition;
    EXPECT_FALSE(condition.Set(32, true));
    EXPECT_FALSE(condition.Set(-1, true));
    EXPECT_TRUE(condition.mask.none());
    EXPECT_TRUE(condition.values.none());

    for (int i = 0; i < KelAIPlanner::MAX_ATOMS; ++i)
        EXPECT_EQ(planner.GetAtomIndex("atom" + std::to_string(i)), i);
    EXPECT_EQ(planner.GetAtomIndex("atom32"), -1);
    EXPECT_EQ(planner.Atoms().size(), 32u);
    EXPECT_EQ(planner.GetAtomIndex("atom5"), 5);
    EXPECT_FALSE(condition.Set(planner, "atom32", true));
    EXPECT_FALSE(condition.Has(planner, "atom32"));
    EXPECT_FALSE(planner.Pre("act0", "atom32", true)); // the action is made, the atom is not

    for (int i = 0; i < KelAIPlanner::MAX_ACTIONS; ++i)
        ASSERT_NE(planner.GetAction("act" + std::to_string(i)), nullptr);
    EXPECT_EQ(planner.Actions().size(), 32u);
    EXPECT_EQ(planner.GetAction("act32"), nullptr);
    EXPECT_FALSE(planner.Post("act32", "atom1", true));
    EXPECT_EQ(planner.FindAction("act32"), nullptr);
    EXPECT_FALSE(planner.SetCost("act32", 2));
    EXPECT_EQ(planner.GetAction("act3")->cost, 1);
    EXPECT_TRUE(planner.SetCost("act3", -3));
    EXPECT_EQ(planner.GetAction("act3")->cost, 0); // a negative cost would let the search run for ever

    KelAIPlan plan;
    plan.Insert("B");
    plan.Insert("A");
    EXPECT_EQ(plan[0], "A");
    EXPECT_EQ(plan[1], "B");
    EXPECT_EQ(plan[2], "");
    EXPECT_EQ(plan[-1], "");
}

TEST(KelAIPlanner, ClearKeepsGoalsAndDefaults) {
    KelAIPlanner planner;
    planner.Post("Act", "won", true);
    planner.GetGoal("Win").Set(planner, "won", true);
    EXPECT_EQ(&planner.GetGoal("Win"), planner.FindGoal("Win"));
    planner.Clear();
    EXPECT_TRUE(planner.Atoms().empty());
    EXPECT_EQ(planner.FindAction("Act"), nullptr);
    ASSERT_NE(planner.FindGoal("Win"), nullptr);
    EXPECT_EQ(planner.FindGoal("Lose"), nullptr);
    EXPECT_EQ(planner.GetDefaultAction(), nullptr);
    EXPECT_EQ(planner.GetDefaultGoal(), nullptr);
    EXPECT_EQ(planner.GetAtomIndex("other"), 0);
}
