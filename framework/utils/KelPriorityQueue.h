#pragma once
#include <concepts>
#include <string>
#include <vector>

#include "framework/log/K.h"
#include "framework/utils/IPriorityNode.h"

namespace Kelmont {

/// A fixed-capacity binary min-heap of nodes that carry their own key and slot. Slot 0 is never
/// used; the children of slot i are 2i and 2i + 1. The queue does not own its nodes: they must
/// outlive their stay in it. It never grows by itself; a full queue refuses `Enqueue`.
template <typename T>
requires std::derived_from<T, IPriorityNode>
class KelPriorityQueue {
public:
    explicit KelPriorityQueue(int aMaxNodes) : _nodes(static_cast<size_t>(aMaxNodes < 0 ? 0 : aMaxNodes) + 1, nullptr) {}

    [[nodiscard]] int Count() const { return _numNodes; }
    [[nodiscard]] int MaxSize() const { return static_cast<int>(_nodes.size()) - 1; }

    /// The node with the lowest priority value, left in the queue; null when empty.
    [[nodiscard]] T* First() const { return _numNodes > 0 ? _nodes[1] : nullptr; }

    /// Adds aNode with aPriority. Refused with a warning (returning false) when the queue is
    /// full, the node is null or it is already held.
    bool Enqueue(T* aNode, float aPriority) {
        if (aNode == nullptr) {
            K::Warning("[KelPriorityQueue] Enqueue of a null node ignored");
            return false;
        }
        if (_numNodes >= MaxSize()) {
            K::Warning("[KelPriorityQueue] Queue is full (" + std::to_string(MaxSize()) + " nodes); node not enqueued");
            return false;
        }
        if (Contains(aNode)) {
            K::Warning("[KelPriorityQueue] Node is already in the queue; enqueue ignored");
            return false;
        }
        aNode->Priority = aPriority;
        ++_numNodes;
        _nodes[static_cast<size_t>(_numNodes)] = aNode;
        aNode->QueueIndex = _numNodes;
        CascadeUp(aNode);
        return true;
    }

    /// Removes and returns the node with the lowest priority value; null (with a warning) when empty.
    T* Dequeue() {
        if (_numNodes == 0) {
            K::Warning("[KelPriorityQueue] Dequeue of an empty queue; nothing returned");
            return nullptr;
        }
        T* front = _nodes[1];
        Remove(front);
        return front;
    }

    /// Whether aNode is held: the slot its QueueIndex names holds it.
    [[nodiscard]] bool Contains(const T* aNode) const {
        return aNode != nullptr && aNode->QueueIndex >= 1 && aNode->QueueIndex <= _numNodes &&
               _nodes[static_cast<size_t>(aNode->QueueIndex)] == aNode;
    }

    /// Removes a held node; it keeps its last QueueIndex. A node not held is ignored with a warning.
    void Remove(T* aNode) {
        if (!Contains(aNode)) {
            K::Warning("[KelPriorityQueue] Remove of a node that is not in the queue ignored");
            return;
        }
        if (aNode->QueueIndex == _numNodes) {
            _nodes[static_cast<size_t>(_numNodes)] = nullptr;
            --_numNodes;
            return;
        }
        T* last = _nodes[static_cast<size_t>(_numNodes)];
        Swap(aNode, last);
        _nodes[static_cast<size_t>(_numNodes)] = nullptr;
        --_numNodes;
        UpdateNode(last);
    }

    /// Sets a held node's priority and restores the heap order around it.
    void UpdatePriority(T* aNode, float aPriority) {
        if (!Contains(aNode)) {
            K::Warning("[KelPriorityQueue] UpdatePriority of a node that is not in the queue ignored");
            return;
        }
        aNode->Priority = aPriority;
        UpdateNode(aNode);
    }

    /// Changes the capacity; every held node keeps its slot. Refused below Count.
    void Resize(int aMaxNodes) {
        if (aMaxNodes < _numNodes) {
            K::Warning("[KelPriorityQueue] Resize to " + std::to_string(aMaxNodes) + " below the " + std::to_string(_numNodes) +
                       " held nodes ignored");
            return;
        }
        _nodes.resize(static_cast<size_t>(aMaxNodes) + 1, nullptr);
    }

    /// Empties the queue; the nodes' QueueIndex values are left as they were.
    void Clear() {
        std::fill(_nodes.begin() + 1, _nodes.begin() + 1 + _numNodes, nullptr);
        _numNodes = 0;
    }

    /// The held nodes in slot (heap) order; valid until the queue changes.
    [[nodiscard]] auto begin() const { return _nodes.begin() + 1; }
    [[nodiscard]] auto end() const { return _nodes.begin() + 1 + _numNodes; }

    /// Self-check: no held node has a child with a strictly lower priority value, and every
    /// held node sits in the slot its QueueIndex names.
    [[nodiscard]] bool IsValidQueue() const {
        for (int i = 1; i < static_cast<int>(_nodes.size()); ++i) {
            const T* node = _nodes[static_cast<size_t>(i)];
            if (node == nullptr) {
                continue;
            }
            if (node->QueueIndex != i) {
                return false;
            }
            for (const int child : {2 * i, 2 * i + 1}) {
                if (child < static_cast<int>(_nodes.size()) && _nodes[static_cast<size_t>(child)] != nullptr &&
                    HasHigherPriority(_nodes[static_cast<size_t>(child)], node)) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    [[nodiscard]] static bool HasHigherPriority(const T* aHigher, const T* aLower) { return aHigher->Priority < aLower->Priority; }

    void Swap(T* aNode1, T* aNode2) {
        _nodes[static_cast<size_t>(aNode1->QueueIndex)] = aNode2;
        _nodes[static_cast<size_t>(aNode2->QueueIndex)] = aNode1;
        std::swap(aNode1->QueueIndex, aNode2->QueueIndex);
    }

    // A node rises above a parent of equal priority.
    void CascadeUp(T* aNode) {
        while (aNode->QueueIndex >= 2) {
            T* parent = _nodes[static_cast<size_t>(aNode->QueueIndex / 2)];
            if (HasHigherPriority(parent, aNode)) {
                return;
            }
            Swap(aNode, parent);
        }
    }

    // Between equal children the left one moves up; a parent stays above equal children.
    void CascadeDown(T* aNode) {
        int slot = aNode->QueueIndex;
        while (true) {
            const int left = 2 * slot;
            if (left > _numNodes) {
                break;
            }
            T* best = aNode;
            if (HasHigherPriority(_nodes[static_cast<size_t>(left)], best)) {
                best = _nodes[static_cast<size_t>(left)];
            }
            if (left + 1 <= _numNodes && HasHigherPriority(_nodes[static_cast<size_t>(left + 1)], best)) {
                best = _nodes[static_cast<size_t>(left + 1)];
            }
            if (best == aNode) {
                break;
            }
            _nodes[static_cast<size_t>(slot)] = best;
            const int next = best->QueueIndex;
            best->QueueIndex = slot;
            slot = next;
        }
        aNode->QueueIndex = slot;
        _nodes[static_cast<size_t>(slot)] = aNode;
    }

    void UpdateNode(T* aNode) {
        if (aNode->QueueIndex >= 2 && HasHigherPriority(aNode, _nodes[static_cast<size_t>(aNode->QueueIndex / 2)])) {
            CascadeUp(aNode);
        } else {
            CascadeDown(aNode);
        }
    }

    int _numNodes = 0;
    std::vector<T*> _nodes; // capacity + 1 slots; slot 0 unused; not owned
};

} // namespace Kelmont
