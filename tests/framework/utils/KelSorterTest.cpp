/*
 * Checks a list of items paired with float keys that is ordered only when Sort is called. Items go
 * in with Add, stay in insertion order until a sort, and are read back by position. Bad positions
 * and NaN keys are part of the contract: the first give a default value or do nothing, the second
 * end up behind all numbers in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "framework/utils/KelSorter.h"

using Kelmont::KelSorter;
using Kelmont::KelSorterOrder;

namespace {

// Copies the items out in their current order through the index operator, so the tests also see
// what an unsorted list looks like.
template <typename T>
std::vector<T> Items(const KelSorter<T>& aSorter) {
    std::vector<T> out;
    for (int i = 0; i < aSorter.Count(); ++i)
        out.push_back(aSorter[i]);
    return out;
}

} // namespace

TEST(KelSorter, OrdersAscendingByDefaultAndDescendingOnRequest) {
    KelSorter<int> sorter;
    sorter.Add(30, 3.0f);
    sorter.Add(10, 1.0f);
    sorter.Add(20, 2.0f);
    sorter.Sort();
    EXPECT_EQ(Items(sorter), (std::vector<int>{10, 20, 30}));
    sorter.Sort(KelSorterOrder::DESC);
    EXPECT_EQ(Items(sorter), (std::vector<int>{30, 20, 10}));
    sorter.Sort(KelSorterOrder::ASC);
    EXPECT_EQ(Items(sorter), (std::vector<int>{10, 20, 30}));
}

TEST(KelSorter, OutOfRangePositionsGiveTheDefaultAndChangeNothing) {
    int a = 1;
    KelSorter<int*> pointers;
    pointers.Add(&a, 0.0f);
    // The default is that of the item type: a null pointer here, 0 for the int list below.
    EXPECT_EQ(pointers[-1], nullptr);
    EXPECT_EQ(pointers.GetAt(1), nullptr);
    pointers.RemoveAt(-1);
    pointers.RemoveAt(1);
    // A position past the end must neither add a pair nor touch the key of the existing one.
    pointers.SetIndex(5, 9.0f);
    EXPECT_EQ(pointers.Count(), 1);
    EXPECT_EQ(pointers.list[0].sortIndex, 0.0f);

    KelSorter<int> ints;
    EXPECT_EQ(ints[0], 0);
}

TEST(KelSorter, AddAfterSortStaysLastUntilTheNextSort) {
    KelSorter<int> sorter;
    sorter.Add(2, 2.0f);
    sorter.Add(1, 1.0f);
    sorter.Sort();
    sorter.Add(0, 0.0f);
    EXPECT_EQ(Items(sorter), (std::vector<int>{1, 2, 0}));
    sorter.Sort();
    EXPECT_EQ(Items(sorter), (std::vector<int>{0, 1, 2}));
}

TEST(KelSorter, ContainsAndRemoveWorkByIdentity) {
    // Equal values at different addresses show that pointers are compared and not what they point
    // to.
    int a = 5;
    int b = 5;
    KelSorter<int*> sorter;
    sorter.Add(&a, 1.0f);
    sorter.Add(&a, 2.0f);
    EXPECT_TRUE(sorter.Contains(&a));
    EXPECT_FALSE(sorter.Contains(&b));
    sorter.Remove(&b);
    EXPECT_EQ(sorter.Count(), 2);
    sorter.Remove(&a);
    ASSERT_EQ(sorter.Count(), 1);
    EXPECT_EQ(sorter.list[0].sortIndex, 2.0f); // the first pair went
    sorter.Clear();
    EXPECT_EQ(sorter.Count(), 0);
}

// NaN keys defeat any ordering; the sort must still end with every other key in order and
// never read out of bounds (the sanitizers would catch that on this large mixed input).
TEST(KelSorter, NaNKeysNeitherBreakTheSortNorLoseItems) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> key(-100.0f, 100.0f);
    // A negative order stands for ascending in the checks below, as in the sorter's own constants.
    for (const int order : {KelSorterOrder::ASC, KelSorterOrder::DESC}) {
        KelSorter<int> sorter;
        for (int i = 0; i < 500; ++i)
            sorter.Add(i, i % 3 == 0 ? nan : key(engine));
        sorter.Sort(order);
        ASSERT_EQ(sorter.Count(), 500);
        std::vector<bool> seen(500, false);
        // Starts beyond the key range of -100 to 100 on the proper side, so the first number
        // passes in either direction.
        float previous = order < 0 ? -1e9f : 1e9f;
        bool inNaNs = false;
        for (const auto& pair : sorter.list) {
            // Each item is its own insertion number. With 500 pairs and all 500 marks set, none
            // was lost or doubled.
            seen[static_cast<size_t>(pair.userData)] = true;
            if (std::isnan(pair.sortIndex)) {
                inNaNs = true;
                continue;
            }
            EXPECT_FALSE(inNaNs) << "numbered keys come before NaN keys";
            EXPECT_TRUE(order < 0 ? pair.sortIndex >= previous : pair.sortIndex <= previous);
            previous = pair.sortIndex;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 500);
    }
}
