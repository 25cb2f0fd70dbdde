#pragma once
#include <memory>
#include <vector>

namespace Kelmont {

/// Free nodes of one node type, used as a stack. The pool owns every node it ever made; nodes
/// are never destroyed while it lives, only moved between a node list and the free list, so
/// matching and unmatching allocate nothing once the pool holds enough nodes.
template <class T>
class KelNodePool {
public:
    KelNodePool() = default;
    KelNodePool(const KelNodePool&) = delete; // node lists point at the nodes it owns
    KelNodePool& operator=(const KelNodePool&) = delete;

    /// The most recently freed node, or a new one when none is free. The node belongs to the pool.
    [[nodiscard]] T* Get() {
        if (!_availList.empty()) {
            T* node = _availList.back();
            _availList.pop_back();
            return node;
        }
        _nodes.push_back(std::make_unique<T>());
        return _nodes.back().get();
    }

    /// Frees a node of this pool; its fields keep their values until the node is taken again.
    void Add(T* aNode) { _availList.push_back(aNode); }

    [[nodiscard]] int FreeCount() const { return static_cast<int>(_availList.size()); }
    [[nodiscard]] int CreatedCount() const { return static_cast<int>(_nodes.size()); }

private:
    std::vector<T*> _availList;
    std::vector<std::unique_ptr<T>> _nodes;
};

} // namespace Kelmont
