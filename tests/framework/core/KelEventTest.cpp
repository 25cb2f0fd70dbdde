/*
 * Pins down the order in which KelEvent runs its handlers and what happens when they are added or
 * removed, also in the middle of a raise. Add returns the id that Remove takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelEvent.h"

using Kelmont::KelEvent;

TEST(KelEvent, RunsHandlersInOrderOfAddingAndAHandlerAddedTwiceTwice) {
    KelEvent<int> event;
    std::vector<std::string> seen;
    auto first = [&](int aValue) { seen.push_back("a" + std::to_string(aValue)); };
    event.Add(first);
    event.Add([&](int aValue) { seen.push_back("b" + std::to_string(aValue)); });
    event.Add(first);
    event.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST(KelEvent, HandlersChangedDuringARaiseTakeEffectSafely) {
    KelEvent<> event;
    std::vector<std::string> seen;
    KelEvent<>::HandlerId second = 0;
    event.Add([&] {
        seen.push_back("a");
        event.Remove(second);                       // removed before its turn: it does not run
        event.Add([&] { seen.push_back("late"); }); // first runs on the next raise
    });
    // The first handler captures this variable by reference, so the id must be stored before the
    // event is raised.
    second = event.Add([&] { seen.push_back("b"); });
    event.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
    seen.clear();
    // This raise removes the same id again, to no effect, and adds another late handler that waits
    // in turn, so late is seen once.
    event.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "late"}));
}

TEST(KelEvent, RemovingAnUnknownIdDoesNothing) {
    KelEvent<> event;
    int runs = 0;
    const auto id = event.Add([&] { ++runs; });
    event.Remove(id + 100);
    event.Invoke();
    event.Remove(id);
    event.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(event.Empty());
}
