/*
 * Pins down how a condition compares with, applies and copies sets of atoms, with `Of` turning
 * short texts into conditions so that a table row stays readable. A condition holds two bit sets,
 * `values` and `mask`, and the tests look at both, since a false value alone does not tell an
 * unset atom from one set to false. The by-name forms need a planner bound with BeginUpdate, which
 * turns a name into an atom index, while the forms taking an index work without one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ai/KelAICondition.h"
#include "framework/ai/KelAIPlanner.h"

using Kelmont::AI::KelAICondition;
using Kelmont::AI::KelAIPlanner;

namespace {

/// A condition from a text of one character per atom, from atom 0: '1' true, '0' false, '-' unset.
KelAICondition Of(const std::string& aAtoms) {
    KelAICondition condition;
    for (size_t i = 0; i < aAtoms.size(); ++i) {
        if (aAtoms[i] != '-')
            condition.Set(static_cast<int>(i), aAtoms[i] == '1');
    }
    return condition;
}

enum class Atom { Seen = 0, Near = 1 };

} // namespace

TEST(KelAICondition, ComparesAsThePlannerNeeds) {
    struct Row {
        const char* self;
        const char* other;
        int heuristic;
        bool match;
        bool equals;
    };
    const std::vector<Row> rows = {
        {"", "", 0, true, true},       {"1", "0", 1, false, false},
        {"-", "1", 1, true, false},                                 // an unset atom reads false, yet prevents no match
        {"1", "-", 0, true, false},                                 // only the other side's mask counts for the heuristic
        {"10", "1-", 0, true, true},   {"0-", "-0", 0, true, true}, // equal values with other masks: one world
        {"11", "00", 2, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.self) + " vs " + row.other);
        const KelAICondition self = Of(row.self);
        const KelAICondition other = Of(row.other);
        // Heuristic counts the atoms that the argument masks and whose values differ: `11` against
        // `00` gives 2, while `1` against `-` gives 0 because the argument masks nothing. Match
        // fails on an atom masked by both sides with different values.
        EXPECT_EQ(self.Heuristic(other), row.heuristic);
        EXPECT_EQ(self.Match(other), row.match);
        EXPECT_EQ(self.Equals(other), row.equals);
    }
}

TEST(KelAICondition, ActTakesOnlyTheMaskedAtomsOfTheEffect) {
    KelAICondition world = Of("1-0");
    // Atom 0 is unmasked in the effect and stays true, atom 1 goes from unset to false, and atom 2
    // flips from false to true, which gives `101` with a full mask.
    world.Act(Of("-01"));
    EXPECT_EQ(world.values, Of("101").values);
    EXPECT_EQ(world.mask, Of("111").mask);
    const auto description = Of("1-0").Description();
    EXPECT_TRUE(description[0]);
    EXPECT_FALSE(description[1]);
    EXPECT_FALSE(description[2]);
}

TEST(KelAICondition, CloneCopiesValuesAndMaskButNotNameOrPlanner) {
    KelAIPlanner planner;
    KelAICondition goal("Win");
    goal.Set(3, true);
    goal.BeginUpdate(planner);
    KelAICondition copy = goal.Clone();
    EXPECT_TRUE(copy.name.empty());
    EXPECT_TRUE(copy.GetValue(3));
    EXPECT_TRUE(copy.GetMask(3));
    EXPECT_FALSE(copy.Set("seen", true)); // no planner came along
    goal.Clear();
    EXPECT_TRUE(goal.values.none());
    EXPECT_TRUE(goal.mask.none());
}

TEST(KelAICondition, ByNameFormsUseTheBoundPlannerOnly) {
    KelAIPlanner planner;
    KelAICondition world;
    EXPECT_FALSE(world.Set("seen", true));
    EXPECT_FALSE(world.Has("seen"));
    EXPECT_TRUE(world.mask.none());
    EXPECT_TRUE(planner.Atoms().empty());

    world.BeginUpdate(planner);
    EXPECT_TRUE(world.Set("seen", true));
    EXPECT_TRUE(world.Has("seen"));
    EXPECT_FALSE(world.Has("near")); // registered on the way
    EXPECT_EQ(planner.Atoms(), (std::vector<std::string>{"seen", "near"}));
    world.EndUpdate();
    EXPECT_FALSE(world.Set("seen", false));
    EXPECT_TRUE(world.GetValue(0));

    EXPECT_TRUE(world.Set(Atom::Near, true)); // an enumeration names the index itself
    EXPECT_TRUE(world.GetValue(1));
    EXPECT_FALSE(world.GetValue(32));
    EXPECT_FALSE(world.GetMask(-1));
}
