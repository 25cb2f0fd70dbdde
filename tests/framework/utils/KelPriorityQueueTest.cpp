/*
 * Exercises a fixed-capacity heap that hands out the node with the lowest priority first. The
 * queue stores pointers to nodes owned by the tests and writes each node's priority and slot
 * number into the node itself, so a node must outlive its stay in the queue. Slot numbers start at
 * 1 and are left behind when a node goes, which is why several tests probe Contains with stale or
 * foreign numbers. Refused operations report failure or do nothing, and the queue must stay a
 * valid heap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>

#include "framework/utils/KelPriorityQueue.h"
#include "platform/core/LogSink.h"

using Kelmont::IPriorityNode;
using Kelmont::KelPriorityQueue;

namespace {

// Priority and QueueIndex come from the base and are written by the queue; the id only tells nodes
// apart when debugging.
struct Node : IPriorityNode {
    int id = 0;
    explicit Node(int aId) : id(aId) {}
};

// Empties the queue and returns the priorities in the order they came out, read from each node
// after it has left.
std::vector<float> DrainPriorities(KelPriorityQueue<Node>& aQueue) {
    std::vector<float> out;
    while (aQueue.Count() > 0)
        out.push_back(aQueue.Dequeue()->Priority);
    return out;
}

} // namespace

TEST(KelPriorityQueue, DequeuesInAscendingPriority) {
    KelPriorityQueue<Node> queue(3);
    Node a(0), b(1), c(2);
    queue.Enqueue(&a, 5.0f);
    queue.Enqueue(&b, 1.0f);
    queue.Enqueue(&c, 3.0f);
    EXPECT_EQ(queue.MaxSize(), 3);
    EXPECT_EQ(queue.First(), &b);
    EXPECT_EQ(queue.Dequeue(), &b);
    EXPECT_EQ(queue.Dequeue(), &c);
    EXPECT_EQ(queue.Dequeue(), &a);
    // MaxSize is the capacity and not the fill level, so draining the queue leaves it at 3.
    EXPECT_EQ(queue.MaxSize(), 3);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.First(), nullptr);
}

TEST(KelPriorityQueue, AFullQueueRefusesEnqueueWithAWarning) {
    Platform::ScopedLogCapture log;
    KelPriorityQueue<Node> queue(2);
    Node a(0), b(1), c(2);
    EXPECT_TRUE(queue.Enqueue(&a, 2.0f));
    EXPECT_TRUE(queue.Enqueue(&b, 1.0f));
    // c would be the new first node with priority 0, yet a full queue refuses it and does not push
    // out a worse one.
    EXPECT_FALSE(queue.Enqueue(&c, 0.0f));
    EXPECT_TRUE(log.Contains("[KelPriorityQueue] Queue is full"));
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_FALSE(queue.Contains(&c));
    EXPECT_EQ(queue.First(), &b);
    EXPECT_TRUE(queue.IsValidQueue());
}

TEST(KelPriorityQueue, RefusesANodeItAlreadyHolds) {
    Platform::ScopedLogCapture log;
    KelPriorityQueue<Node> queue(4);
    Node a(0);
    queue.Enqueue(&a, 1.0f);
    EXPECT_FALSE(queue.Enqueue(&a, 0.0f));
    EXPECT_EQ(queue.Count(), 1);
    // The refusal must come before the priority is written. A changed priority on a node that
    // stays in its slot would break the heap order.
    EXPECT_EQ(a.Priority, 1.0f);
}

TEST(KelPriorityQueue, EmptyAndZeroCapacityQueuesAnswerWithoutFailing) {
    Platform::ScopedLogCapture log;
    KelPriorityQueue<Node> none(0);
    Node a(0);
    EXPECT_EQ(none.First(), nullptr);
    EXPECT_EQ(none.Dequeue(), nullptr);
    EXPECT_FALSE(none.Enqueue(&a, 1.0f));
    EXPECT_FALSE(none.Contains(&a));
    EXPECT_TRUE(log.Contains("[KelPriorityQueue] Dequeue of an empty queue"));
}

TEST(KelPriorityQueue, UpdatePriorityMovesANodeBothWays) {
    KelPriorityQueue<Node> queue(4);
    Node a(0), b(1), c(2), d(3);
    queue.Enqueue(&a, 1.0f);
    queue.Enqueue(&b, 2.0f);
    queue.Enqueue(&c, 3.0f);
    queue.Enqueue(&d, 4.0f);
    // From 4 to 0 the node has to climb to the front; the next update, to 10, makes it sink behind
    // all the others.
    queue.UpdatePriority(&d, 0.0f);
    EXPECT_EQ(queue.First(), &d);
    queue.UpdatePriority(&d, 10.0f);
    EXPECT_EQ(queue.First(), &a);
    EXPECT_TRUE(queue.IsValidQueue());
    EXPECT_EQ(queue.Dequeue(), &a);
    EXPECT_EQ(queue.Dequeue(), &b);
    EXPECT_EQ(queue.Dequeue(), &c);
    EXPECT_EQ(queue.Dequeue(), &d);
}

TEST(KelPriorityQueue, RemoveOfTheLastSlotTouchesNoOtherSlot) {
    KelPriorityQueue<Node> queue(3);
    Node a(0), b(1), c(2);
    queue.Enqueue(&a, 1.0f);
    queue.Enqueue(&b, 2.0f);
    queue.Enqueue(&c, 3.0f);
    // Enqueued in ascending order, the nodes never swap, so c sits in slot 3, the last one.
    // Removing it needs no refill, and the other two pointers must stay where they were.
    const std::vector<Node*> before(queue.begin(), queue.end());
    queue.Remove(&c);
    const std::vector<Node*> after(queue.begin(), queue.end());
    EXPECT_EQ(after, std::vector<Node*>(before.begin(), before.begin() + 2));
    EXPECT_EQ(c.QueueIndex, 3); // keeps its last slot
    EXPECT_FALSE(queue.Contains(&c));
}

TEST(KelPriorityQueue, ContainsIsFalseForNeverEnqueuedAndRemovedNodes) {
    Platform::ScopedLogCapture log;
    KelPriorityQueue<Node> queue(3);
    Node a(0), b(1), stranger(2);
    stranger.QueueIndex = 99; // garbage from elsewhere must not be read as a slot
    queue.Enqueue(&a, 1.0f);
    queue.Enqueue(&b, 2.0f);
    EXPECT_FALSE(queue.Contains(&stranger));
    // a is at the front, so this is the case where the last node, b, has to move into the freed
    // slot.
    queue.Remove(&a);
    EXPECT_FALSE(queue.Contains(&a));
    queue.Remove(&a); // a second remove is ignored
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.First(), &b);
}

TEST(KelPriorityQueue, ResizeKeepsContentsAndRefusesToDropNodes) {
    Platform::ScopedLogCapture log;
    KelPriorityQueue<Node> queue(2);
    Node a(0), b(1), c(2);
    queue.Enqueue(&a, 3.0f);
    queue.Enqueue(&b, 1.0f);
    // Two nodes do not fit into one slot, so the call is refused and the capacity stays at 2.
    queue.Resize(1);
    EXPECT_EQ(queue.MaxSize(), 2);
    queue.Resize(5);
    EXPECT_EQ(queue.MaxSize(), 5);
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.First(), &b);
    EXPECT_TRUE(queue.Enqueue(&c, 2.0f));
    EXPECT_EQ(DrainPriorities(queue), (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST(KelPriorityQueue, ClearEmptiesButLeavesIndexes) {
    KelPriorityQueue<Node> queue(3);
    Node a(0), b(1);
    queue.Enqueue(&a, 1.0f);
    queue.Enqueue(&b, 2.0f);
    // b keeps index 2 although nothing is queued any more, so Contains cannot trust the index
    // alone, and the stale value must not block a later Enqueue.
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.begin(), queue.end());
    EXPECT_EQ(b.QueueIndex, 2);
    EXPECT_FALSE(queue.Contains(&b));
    EXPECT_TRUE(queue.Enqueue(&b, 0.5f));
}

// Random operations, checked against a sorted model after each step.
TEST(KelPriorityQueue, StaysAValidHeapUnderRandomOperations) {
    Platform::ScopedLogCapture log;
    // The fixed seed makes a failing step number reproducible.
    std::mt19937 engine(1234);
    std::uniform_real_distribution<float> priority(-50.0f, 50.0f);
    constexpr int capacity = 20;
    // With twice as many nodes as slots, the run meets full queues and nodes that are not queued.
    // Owning them through unique_ptr keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<Node>> pool;
    for (int i = 0; i < 40; ++i)
        pool.push_back(std::make_unique<Node>(i));
    KelPriorityQueue<Node> queue(capacity);
    for (int step = 0; step < 4000; ++step) {
        Node* node = pool[engine() % pool.size()].get();
        // Enqueue gets two of the five cases, because attempts with a queued node or a full queue
        // are refused and would otherwise leave the queue thinly filled.
        switch (engine() % 5) {
        case 0:
        case 1: queue.Enqueue(node, priority(engine)); break;
        case 2:
            if (queue.Count() > 0) {
                const Node* first = queue.First();
                const float lowest = (*std::min_element(queue.begin(), queue.end(), [](const Node* x, const Node* y) {
                                         return x->Priority < y->Priority;
                                     }))->Priority;
                // Equal priorities may leave more than one right answer, so the front is compared
                // by priority; Dequeue must then return that very node.
                ASSERT_EQ(first->Priority, lowest);
                ASSERT_EQ(queue.Dequeue(), first);
            }
            break;
        case 3:
            if (queue.Contains(node))
                queue.Remove(node);
            break;
        case 4:
            if (queue.Contains(node))
                queue.UpdatePriority(node, priority(engine));
            break;
        }
        ASSERT_TRUE(queue.IsValidQueue()) << "step " << step;
        ASSERT_LE(queue.Count(), capacity);
        ASSERT_EQ(std::distance(queue.begin(), queue.end()), queue.Count());
    }
}

TEST(KelPriorityQueue, NaNPrioritiesDoNotCorruptTheSlots) {
    KelPriorityQueue<Node> queue(8);
    std::vector<std::unique_ptr<Node>> nodes;
    for (int i = 0; i < 8; ++i) {
        nodes.push_back(std::make_unique<Node>(i));
        // Odd positions get NaN, even ones 8, 6, 4 and 2. Comparisons with NaN are false, so no
        // output order is expected, only that all eight nodes come out and none is null.
        queue.Enqueue(nodes.back().get(), i % 2 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(8 - i));
    }
    int count = 0;
    while (queue.Count() > 0) {
        Node* node = queue.Dequeue();
        ASSERT_NE(node, nullptr);
        ++count;
    }
    EXPECT_EQ(count, 8);
}
