/*
 * Checks the vector helpers, mainly how they treat indexes outside the range and empty input. Such
 * calls leave the vector alone and, where they return an element, give the default value of its
 * type. Shuffles and random picks draw from the shared generator, so the tests that depend on its
 * sequence seed it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/utils/KelArray.h"
#include "framework/utils/ListExtension.h"
#include "platform/core/Random.h"

using Kelmont::KelArray;
using Kelmont::ListExtension;

TEST(KelArray, GrowsAndShrinks) {
    std::vector<int> values{1, 2, 3};
    KelArray::Add(values, 4);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4}));
    KelArray::RemoveAt(values, 1);
    EXPECT_EQ(values, (std::vector<int>{1, 3, 4}));
    // Only three elements are left, so index 3 is just past the end. Both this call and the one
    // with -1 are ignored.
    KelArray::RemoveAt(values, 3);
    KelArray::RemoveAt(values, -1);
    EXPECT_EQ(values.size(), 3u);
    // The result is a position, not a value: 3 is the first element above 2 and sits at index 1.
    EXPECT_EQ(KelArray::FindIndex(values, [](int v) { return v > 2; }), 1);
    EXPECT_EQ(KelArray::FindIndex(values, [](int v) { return v > 9; }), -1);
}

TEST(KelArray, ContainsComparesPointersByIdentity) {
    std::string a = "x";
    // Equal text at another address, which tells comparison of pointers apart from comparison of
    // contents.
    std::string b = "x";
    const std::vector<std::string*> items{&a};
    EXPECT_TRUE(KelArray::Contains(items, &a));
    EXPECT_FALSE(KelArray::Contains(items, &b));
}

TEST(KelArray, PopOutsideTheArrayGivesTheDefaultAndChangesNothing) {
    std::vector<int> values{7, 8, 9};
    EXPECT_EQ(KelArray::Pop(values, -1), 0);
    EXPECT_EQ(KelArray::Pop(values, 3), 0);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(KelArray::PopFirst(values), 7);
    EXPECT_EQ(KelArray::PopLast(values), 9);
    EXPECT_EQ(values, (std::vector<int>{8}));
    std::vector<int> empty;
    EXPECT_EQ(KelArray::PopLast(empty), 0);
    EXPECT_EQ(KelArray::First(empty), 0);
    EXPECT_EQ(KelArray::Last(empty), 0);
    // An empty vector has no valid index to draw, so the random variants must return the default
    // as well.
    EXPECT_EQ(KelArray::GetRandom(empty), 0);
    EXPECT_EQ(KelArray::PopRandom(empty), 0);
    std::vector<std::string*> none;
    EXPECT_EQ(KelArray::First(none), nullptr);
}

TEST(KelArray, SwapIgnoresEqualAndOutsideIndexes) {
    std::vector<int> values{1, 2, 3};
    KelArray::Swap(values, 0, 0);
    KelArray::Swap(values, 0, 3);
    KelArray::Swap(values, -1, 1);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
    KelArray::Swap(values, 0, 2);
    EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
    ListExtension::Swap(values, 2, 2);
    EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
}

TEST(KelArray, ShuffleOfZeroOrOneElementsDrawsNothing) {
    auto& random = Platform::Random::Shared();
    random.InitState(5);
    // Comparing generator states shows that nothing was drawn. A needless draw would shift later
    // results of a seeded sequence.
    const auto before = random.GetState();
    std::vector<int> empty;
    std::vector<int> one{42};
    KelArray::Shuffle(empty);
    ListExtension::Shuffle(one);
    EXPECT_EQ(random.GetState(), before);
    EXPECT_EQ(one, (std::vector<int>{42}));
}

TEST(KelArray, ShuffleAndRandomPicksKeepTheElements) {
    // The fixed seed keeps the inequality below repeatable, since a shuffle may by chance return
    // the original order.
    Platform::Random::Shared().InitState(99);
    std::vector<int> values(20);
    for (int i = 0; i < 20; ++i)
        values[static_cast<size_t>(i)] = i;
    // A separate copy, so values stays ordered and serves as the reference after sorting.
    auto shuffled = KelArray::Clone(values);
    KelArray::Shuffle(shuffled);
    EXPECT_NE(shuffled, values);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, values);
    const int picked = KelArray::PopRandom(shuffled);
    EXPECT_EQ(shuffled.size(), 19u);
    // The elements are distinct, so finding no copy of the picked one proves that it was the one
    // removed.
    EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), picked), 0);
    const int any = ListExtension::GetRandom(values);
    EXPECT_GE(any, 0);
    EXPECT_LT(any, 20);
}
