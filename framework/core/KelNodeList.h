#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/log/K.h"

namespace Kelmont {

template <class T>
class KelFamily;

/// The live list of the nodes of one node type, in order of arrival. `EventNodeAdded` and
/// `EventNodeRemoved` are raised before the list changes. While locked, changes are queued and
/// replayed in order, each with its event, by the last `Unlock`; meanwhile `Count` and the
/// contents stay as they were.
///
/// Systems walk a list from the last node to the first (`Walk`); a node removed during the walk
/// leaves the rest of the walk as it was. Node pointers stay valid while the list is alive: nodes
/// are owned by the pool the list shares with its family.
template <class T>
class KelNodeList {
public:
    enum class PendingChange { Add = 0, Remove = 1 };

    KelNodeList() = default;
    explicit KelNodeList(std::shared_ptr<void> aKeepAlive) : _keepAlive(std::move(aKeepAlive)) {}
    KelNodeList(const KelNodeList&) = delete; // systems hold the list itself, never copies
    KelNodeList& operator=(const KelNodeList&) = delete;

    KelEvent<T*> EventNodeAdded;   // with a node before it enters the list
    KelEvent<T*> EventNodeRemoved; // with a node before it leaves the list

    [[nodiscard]] int Count() const { return _count; }
    [[nodiscard]] bool IsLocked() const { return _lockCount > 0; }

    /// The node at aIndex. An index outside the list is a programming error: it is reported and
    /// yields null instead of reading past the end.
    [[nodiscard]] T* operator[](int aIndex) const {
        if (aIndex < 0 || aIndex >= _count) {
            K::Assert(true, "Node index " + std::to_string(aIndex) + " outside a list of " + std::to_string(_count), "[KelNodeList]",
                      nullptr, false);
            return nullptr;
        }
        return _nodes[static_cast<size_t>(aIndex)];
    }
    [[nodiscard]] T* FirstOrNull() const { return _count >= 1 ? _nodes.front() : nullptr; }
    [[nodiscard]] T* LastOrNull() const { return _count >= 1 ? _nodes[static_cast<size_t>(_count - 1)] : nullptr; }
    [[nodiscard]] bool Contains(const T* aNode) const { return std::find(_nodes.begin(), _nodes.end(), aNode) != _nodes.end(); }

    void Add(T* aNode) {
        if (IsLocked()) {
            _pending.push_back({aNode, PendingChange::Add});
            return;
        }
        EventNodeAdded.Invoke(aNode);
        _nodes.push_back(aNode);
        _count = static_cast<int>(_nodes.size());
    }

    void Remove(T* aNode) {
        if (IsLocked()) {
            _pending.push_back({aNode, PendingChange::Remove});
            return;
        }
        EventNodeRemoved.Invoke(aNode);
        const auto found = std::find(_nodes.begin(), _nodes.end(), aNode);
        if (found == _nodes.end()) {
            return;
        }
        _nodes.erase(found);
        _count = static_cast<int>(_nodes.size());
        if (_nodeLeft) {
            _nodeLeft(aNode);
        }
    }

    void Lock() { ++_lockCount; }
    void Unlock() {
        if (--_lockCount <= 0) {
            _lockCount = 0;
            ApplyPending();
        }
    }

    /// Replays the queued changes in the order they were asked for, raising their events now.
    void ApplyPending() {
        const size_t count = _pending.size();
        for (size_t i = 0; i < count; ++i) {
            const Pending pending = _pending[i];
            if (pending.change == PendingChange::Add) {
                Add(pending.node);
            } else {
                Remove(pending.node);
            }
        }
        _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(count));
    }

    /// Calls aVisit(node) for every node from the last to the first, reading the live list at each
    /// step. Whatever aVisit removes, the walk never reads past the end and visits no node twice;
    /// nodes added meanwhile join at the end and are left for the next walk.
    template <class F>
    void Walk(F&& aVisit) {
        const std::uint64_t stamp = ++_walkCount;
        for (int index = _count - 1; index >= 0; --index) {
            if (index >= _count) {
                index = _count;
                continue;
            }
            T* node = _nodes[static_cast<size_t>(index)];
            if (node->_walkStamp == stamp) {
                continue;
            }
            node->_walkStamp = stamp;
            aVisit(*node);
        }
    }

private:
    friend class KelFamily<T>;

    struct Pending {
        T* node;
        PendingChange change;
    };

    std::vector<T*> _nodes;
    int _count = 0;
    std::vector<Pending> _pending;
    int _lockCount = 0;
    std::uint64_t _walkCount = 0;
    std::function<void(T*)> _nodeLeft;  // the family's: a node that left the list goes back to its pool
    std::shared_ptr<void> _keepAlive;   // the pool owning the nodes, shared with the family
};

} // namespace Kelmont
