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
    /// The slots the list holds: its nodes and the emptied slots of nodes removed since it last
    /// closed up.
    [[nodiscard]] int SlotCount() const { return static_cast<int>(_nodes.size()); }

    /// The node at aIndex. An index outside the list is a programming error: it is reported and
    /// yields null instead of reading past the end.
    [[nodiscard]] T* operator[](int aIndex) const {
        if (_holes == 0 && static_cast<unsigned>(aIndex) < static_cast<unsigned>(_count)) {
            return _nodes[static_cast<size_t>(aIndex)];
        }
        return At(aIndex);
    }
    [[nodiscard]] T* FirstOrNull() const { return _count >= 1 ? (*this)[0] : nullptr; }
    [[nodiscard]] T* LastOrNull() const { return _count >= 1 ? (*this)[_count - 1] : nullptr; }
    [[nodiscard]] bool Contains(const T* aNode) const { return IndexOf(aNode) >= 0; }

    void Add(T* aNode) {
        if (IsLocked()) {
            _pending.push_back({aNode, PendingChange::Add});
            return;
        }
        EventNodeAdded.Invoke(aNode);
        if (_holes > _count) {
            Compact(); // a list only ever added to and removed from, never walked, stays tight too
        }
        aNode->_listIndex = static_cast<int>(_nodes.size());
        _nodes.push_back(aNode);
        ++_count;
    }

    void Remove(T* aNode) {
        if (IsLocked()) {
            _pending.push_back({aNode, PendingChange::Remove});
            return;
        }
        EventNodeRemoved.Invoke(aNode);
        const int index = IndexOf(aNode);
        if (index < 0) {
            return;
        }
        // The slot is emptied now and the list closed up at the end of the walk, at the next indexed
        // read or once holes outnumber the nodes, so that removing many nodes in a row costs one
        // pass, not one shift each.
        _nodes[static_cast<size_t>(aNode->_listIndex)] = nullptr;
        aNode->_listIndex = -1;
        ++_holes;
        --_count;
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

    /// Calls aVisit(node) for every node from the last to the first. Each node that is in the list
    /// when the walk starts is visited once, unless it leaves the list before its turn; nodes added
    /// meanwhile join at the end and are left for the next walk. Whatever aVisit adds or removes,
    /// the walk never reads past the end. Walks may nest.
    /// The outermost walk closes up the slots that removals left, so a list whose members come and
    /// go stays as long as its node count.
    template <class F>
    void Walk(F&& aVisit) {
        int cursor = 0;
        const WalkScope scope(*this, cursor);
        for (int slot = static_cast<int>(_nodes.size()) - 1; slot >= 0; --slot) {
            T* node = _nodes[static_cast<size_t>(slot)];
            if (node == nullptr) {
                continue; // removed earlier in this walk
            }
            cursor = slot;
            aVisit(*node);
            slot = cursor; // moved down when a read closed up the list meanwhile
        }
    }

private:
    friend class KelFamily<T>;

    struct Pending {
        T* node;
        PendingChange change;
    };

    // A walk's cursor registered while it runs, however the walk ends; the last walk to end closes
    // up the list.
    class WalkScope {
    public:
        WalkScope(const KelNodeList& aList, int& aCursor) : _list(aList) { _list._cursors.push_back(&aCursor); }
        ~WalkScope() {
            _list._cursors.pop_back();
            if (_list._cursors.empty()) {
                _list.Compact();
            }
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        const KelNodeList& _list;
    };

    [[nodiscard]] T* At(int aIndex) const {
        if (aIndex < 0 || aIndex >= _count) {
            K::Assert(true, "Node index " + std::to_string(aIndex) + " outside a list of " + std::to_string(_count), "[KelNodeList]",
                      nullptr, false);
            return nullptr;
        }
        Compact();
        return _nodes[static_cast<size_t>(aIndex)];
    }

    // The node's own slot index, when it is in this list. Slots of the removed are empty until the
    // next read closes them up.
    [[nodiscard]] int IndexOf(const T* aNode) const {
        if (aNode == nullptr) {
            return -1;
        }
        const int index = aNode->_listIndex;
        return index >= 0 && index < static_cast<int>(_nodes.size()) && _nodes[static_cast<size_t>(index)] == aNode ? index : -1;
    }

    void Compact() const {
        if (_holes == 0) {
            return;
        }
        // A walk in progress continues below its current slot: after closing up, that is the number
        // of nodes kept below it.
        for (int* cursor : _cursors) {
            int keptBelow = 0;
            for (int slot = 0; slot < *cursor && slot < static_cast<int>(_nodes.size()); ++slot) {
                keptBelow += _nodes[static_cast<size_t>(slot)] != nullptr ? 1 : 0;
            }
            *cursor = keptBelow;
        }
        size_t kept = 0;
        for (T* node : _nodes) {
            if (node != nullptr) {
                node->_listIndex = static_cast<int>(kept);
                _nodes[kept++] = node;
            }
        }
        _nodes.resize(kept);
        _holes = 0;
    }

    mutable std::vector<T*> _nodes;
    mutable int _holes = 0;
    mutable std::vector<int*> _cursors; // the current slot of each walk in progress, outermost first
    int _count = 0;
    std::vector<Pending> _pending;
    int _lockCount = 0;
    std::function<void(T*)> _nodeLeft; // the family's: a node that left the list goes back to its pool
    std::shared_ptr<void> _keepAlive;  // the pool owning the nodes, shared with the family
};

} // namespace Kelmont
