#pragma once

namespace Kelmont {

/// What a node of `KelPriorityQueue<T>` carries: its own key and its heap slot, so the queue
/// finds, removes and re-orders it without a search. A node belongs to at most one queue.
struct IPriorityNode {
    int QueueIndex = 0;    // the node's heap slot; written only by the queue, 0 when never held
    float Priority = 0.0f; // the key; the lowest value comes out first

    virtual ~IPriorityNode() = default;
};

} // namespace Kelmont
