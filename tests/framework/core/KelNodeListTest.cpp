/*
 * Tests KelNodeList and KelNodePool by themselves, with no engine, on pooled nodes tagged a to e.
 * A removal can leave a hole that is closed up later, so SlotCount may exceed Count, and much of
 * the code checks when that closing up happens. Walk goes from last to first and must keep its
 * place while its visitor removes, adds, reads by index, starts another walk or throws. A locked
 * list queues its changes and replays them at the last unlock.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/KelNode.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/KelNodePool.h"
#include "platform/core/LogSink.h"

using namespace Kelmont;

namespace {

// The node has no component types, so the tag is what tells one from another in the recorded
// orders.
struct TagNode : KelNode<> {
    std::string tag;
};

// The nodes come from the pool and are held here as plain pointers. Tests declare the fixture
// before the list, so it is destroyed after the list that points at its nodes.
struct Fixture {
    Fixture() {
        for (const char* tag : {"a", "b", "c", "d", "e"}) {
            TagNode* node = pool.Get();
            node->tag = tag;
            nodes.push_back(node);
        }
    }
    KelNodePool<TagNode> pool;
    std::vector<TagNode*> nodes;
};

// Reading by index closes up the holes, so tests that measure SlotCount do so before calling this.
std::vector<std::string> Tags(const KelNodeList<TagNode>& aList) {
    std::vector<std::string> tags;
    for (int i = 0; i < aList.Count(); ++i) {
        tags.push_back(aList[i]->tag);
    }
    return tags;
}

} // namespace

TEST(KelNodeList, RaisesEventsBeforeTheListChanges) {
    Fixture f;
    KelNodeList<TagNode> list;
    std::vector<std::string> seen;
    list.EventNodeAdded.Add([&](TagNode* aNode) { seen.push_back("+" + aNode->tag + std::to_string(list.Count())); });
    list.EventNodeRemoved.Add([&](TagNode* aNode) { seen.push_back("-" + aNode->tag + std::to_string(list.Count())); });
    list.Add(f.nodes[0]);
    list.Add(f.nodes[1]);
    list.Remove(f.nodes[0]);
    // The number is the count seen by the handler: a arrives at 0, b at 1, and a leaves while both
    // are still counted.
    EXPECT_EQ(seen, (std::vector<std::string>{"+a0", "+b1", "-a2"}));
    EXPECT_EQ(Tags(list), (std::vector<std::string>{"b"}));
}

TEST(KelNodeList, FirstAndLastOfEmptyAndSingleLists) {
    Fixture f;
    KelNodeList<TagNode> list;
    EXPECT_EQ(list.FirstOrNull(), nullptr);
    EXPECT_EQ(list.LastOrNull(), nullptr);
    list.Add(f.nodes[2]);
    EXPECT_EQ(list.FirstOrNull(), f.nodes[2]);
    EXPECT_EQ(list.LastOrNull(), f.nodes[2]);
    list.Add(f.nodes[3]);
    EXPECT_EQ(list.FirstOrNull(), f.nodes[2]);
    EXPECT_EQ(list.LastOrNull(), f.nodes[3]);
}

TEST(KelNodeList, IndexOutsideTheListIsReportedAndYieldsNull) {
    Fixture f;
    KelNodeList<TagNode> list;
    list.Add(f.nodes[0]);
    Platform::ScopedLogCapture log;
    EXPECT_EQ(list[1], nullptr);
    // A negative index is refused like one past the end; with one node, only index 0 is valid.
    EXPECT_EQ(list[-1], nullptr);
    EXPECT_EQ(log.Count("outside a list of 1"), 2);
}

TEST(KelNodeList, ReplaysChangesMadeWhileLockedInOrderWithTheirEvents) {
    Fixture f;
    KelNodeList<TagNode> list;
    list.Add(f.nodes[0]);
    std::vector<std::string> seen;
    list.EventNodeAdded.Add([&](TagNode* aNode) { seen.push_back("+" + aNode->tag); });
    list.EventNodeRemoved.Add([&](TagNode* aNode) { seen.push_back("-" + aNode->tag); });
    list.Lock();
    // Locks nest, so each Lock needs its own Unlock before the queue is replayed.
    list.Lock();
    list.Add(f.nodes[1]);
    list.Remove(f.nodes[0]);
    list.Add(f.nodes[2]);
    // Node b is added and removed under the same lock. The pair is not cancelled out: both events
    // are raised in the replay, and the list goes a, ab, b, bc, c.
    list.Remove(f.nodes[1]);
    EXPECT_TRUE(list.IsLocked());
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Tags(list), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(seen.empty());
    list.Unlock();
    EXPECT_TRUE(seen.empty()) << "still locked once";
    list.Unlock();
    EXPECT_FALSE(list.IsLocked());
    EXPECT_EQ(seen, (std::vector<std::string>{"+b", "-a", "+c", "-b"}));
    EXPECT_EQ(Tags(list), (std::vector<std::string>{"c"}));
}

TEST(KelNodeList, WalkGoesFromLastToFirstAndSurvivesRemovalsOfSeveralNodes) {
    struct Case {
        const char* name;
        std::string visitor;
        std::vector<int> removed; // indices into the fixture's nodes
        std::vector<std::string> expected;
    };
    // A node removed before its turn is skipped, and one already visited makes no difference. With
    // c removing b and d, d has been seen and b is passed over, so a follows c. With b removing
    // itself and everything above, a is still visited, so the walk can't find its place from the
    // shrinking count.
    const std::vector<Case> cases = {
        {"nothing removed", "", {}, {"e", "d", "c", "b", "a"}},
        {"the current node", "c", {2}, {"e", "d", "c", "b", "a"}},
        {"itself and every node above", "b", {1, 2, 3, 4}, {"e", "d", "c", "b", "a"}},
        {"two nodes below", "d", {0, 1}, {"e", "d", "c"}},
        {"below and above", "c", {1, 3}, {"e", "d", "c", "a"}},
        {"every node", "e", {0, 1, 2, 3, 4}, {"e"}},
    };
    for (const auto& row : cases) {
        Fixture f;
        KelNodeList<TagNode> list;
        for (TagNode* node : f.nodes) {
            list.Add(node);
        }
        std::vector<std::string> visited;
        list.Walk([&](TagNode& aNode) {
            visited.push_back(aNode.tag);
            if (aNode.tag == row.visitor) {
                for (int index : row.removed) {
                    list.Remove(f.nodes[static_cast<size_t>(index)]);
                }
            }
        });
        EXPECT_EQ(visited, row.expected) << row.name;
    }
}

TEST(KelNodeList, WalkStaysInStepWhenTheVisitReadsTheListAfterRemovals) {
    // Reading by index closes the list up under the walk; nested walks stay in step too.
    Fixture f;
    KelNodeList<TagNode> list;
    for (TagNode* node : f.nodes) {
        list.Add(node);
    }
    std::vector<std::string> visited;
    std::vector<std::string> inner;
    list.Walk([&](TagNode& aNode) {
        visited.push_back(aNode.tag);
        if (aNode.tag == "d") {
            list.Remove(f.nodes[1]); // b
            list.Remove(f.nodes[4]); // e, already visited
            // This read closes the list up to a, c, d while the outer walk stands on d, which
            // moves from slot 3 to slot 2. A walk that kept its old position would come to d a
            // second time.
            EXPECT_EQ(list[0]->tag, "a");
            EXPECT_EQ(list.Count(), 3);
            list.Walk([&](TagNode& aInner) {
                inner.push_back(aInner.tag);
                if (aInner.tag == "c") {
                    // With a gone, the inner walk has nothing left below c. The outer one, still
                    // on d, has only c to visit.
                    list.Remove(f.nodes[0]); // a
                    EXPECT_EQ(list.LastOrNull()->tag, "d");
                }
            });
        }
    });
    EXPECT_EQ(inner, (std::vector<std::string>{"d", "c"}));
    EXPECT_EQ(visited, (std::vector<std::string>{"e", "d", "c"}));
    EXPECT_EQ(list.Count(), 2);
}

TEST(KelNodeList, NodesAddedDuringAWalkWaitForTheNextWalk) {
    Fixture f;
    KelNodeList<TagNode> list;
    list.Add(f.nodes[0]);
    list.Add(f.nodes[1]);
    std::vector<std::string> visited;
    list.Walk([&](TagNode& aNode) {
        visited.push_back(aNode.tag);
        // The count doubles as the index of the next unused node: the visit to b adds c at count
        // 2, and the visit to a adds d at count 3. Both land above the walk, which only moves
        // down.
        if (list.Count() < 4) {
            list.Add(f.nodes[static_cast<size_t>(list.Count())]);
        }
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(list.Count(), 4);
}

TEST(KelNodeList, ListsWhoseMembersComeAndGoStayAsLongAsTheirNodeCount) {
    // Pooled things leave and return every frame; a list only walked (or only added to) must not
    // keep a slot for every node that ever left it.
    struct Case {
        const char* name;
        bool walkEachCycle;
        int mostSlots; // the slot count never exceeds this between cycles
    };
    // Five nodes need five slots when each cycle's walk closes the list up. Without a walk, there
    // may be as many holes as nodes, so 5 + 5 = 10.
    const std::vector<Case> cases = {
        {"walked every cycle", true, 5}, {"never walked or read", false, 10}, // closed up once holes outnumber the nodes
    };
    for (const auto& row : cases) {
        Fixture f;
        KelNodeList<TagNode> list;
        for (TagNode* node : f.nodes) {
            list.Add(node);
        }
        for (int cycle = 0; cycle < 50; ++cycle) {
            for (TagNode* node : f.nodes) {
                list.Remove(node);
            }
            for (TagNode* node : f.nodes) {
                list.Add(node);
            }
            if (row.walkEachCycle) {
                std::vector<std::string> visited;
                list.Walk([&](TagNode& aNode) { visited.push_back(aNode.tag); });
                EXPECT_EQ(visited, (std::vector<std::string>{"e", "d", "c", "b", "a"})) << row.name;
            }
            // If nodes that left kept their slots, each cycle would add five and the last would
            // end at 255.
            EXPECT_LE(list.SlotCount(), row.mostSlots) << row.name << " cycle " << cycle;
        }
        EXPECT_EQ(Tags(list), (std::vector<std::string>{"a", "b", "c", "d", "e"})) << row.name;
    }
}

TEST(KelNodeList, TheOutermostWalkClosesUpOnceEveryWalkHasEnded) {
    Fixture f;
    KelNodeList<TagNode> list;
    for (TagNode* node : f.nodes) {
        list.Add(node);
    }
    std::vector<std::string> visited;
    int slotsAfterInner = 0;
    list.Walk([&](TagNode& aNode) {
        visited.push_back(aNode.tag);
        if (aNode.tag == "d") {
            // The inner walk removes a and c when it reaches b. Closing up as it ends would move
            // nodes under the outer walk, which still stands on d.
            list.Walk([&](TagNode& aInner) {
                if (aInner.tag == "b") {
                    list.Remove(f.nodes[0]); // a, not yet visited by the outer walk
                    list.Remove(f.nodes[2]); // c, next for the outer walk
                }
            });
            slotsAfterInner = list.SlotCount(); // the outer walk still runs: nothing moved
        }
    });
    EXPECT_EQ(slotsAfterInner, 5);
    // After d, the outer walk passes over the hole left by c, visits b and finds a gone as well.
    EXPECT_EQ(visited, (std::vector<std::string>{"e", "d", "b"}));
    // The end of the outer walk has closed the list, before anything reads it by index.
    EXPECT_EQ(list.SlotCount(), 3);
    EXPECT_EQ(Tags(list), (std::vector<std::string>{"b", "d", "e"}));
}

TEST(KelNodeList, AWalkEndedByAnExceptionStillLeavesTheListWhole) {
    Fixture f;
    KelNodeList<TagNode> list;
    for (TagNode* node : f.nodes) {
        list.Add(node);
    }
    EXPECT_THROW(list.Walk([&](TagNode& aNode) {
        if (aNode.tag == "d") {
            list.Remove(f.nodes[1]);
            throw std::runtime_error("visit failed");
        }
    }),
                 std::runtime_error);
    // The hole left by b is closed although the walk ended in a throw. If the list still took that
    // walk to be running, it would stay at five slots.
    EXPECT_EQ(list.SlotCount(), 4);
    std::vector<std::string> visited;
    // A new walk starts at the last node again, so nothing of the broken one is carried over.
    list.Walk([&](TagNode& aNode) { visited.push_back(aNode.tag); });
    EXPECT_EQ(visited, (std::vector<std::string>{"e", "d", "c", "a"}));
}

TEST(KelNodePool, HandsOutTheMostRecentlyFreedNodeFirst) {
    KelNodePool<TagNode> pool;
    TagNode* a = pool.Get();
    TagNode* b = pool.Get();
    EXPECT_NE(a, b);
    // Freed in the order a, b, so they come back as b, a. Both later calls to Get reuse a node,
    // which keeps the created count at 2.
    pool.Add(a);
    pool.Add(b);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.CreatedCount(), 2);
}
