#pragma once
#include <algorithm>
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
        // Nodes are made in blocks, side by side, so walking a list touches memory in order.
        if (_blocks.empty() || _usedInBlock == _blockSize) {
            _blockSize = _blocks.empty() ? kFirstBlock : std::min(_blockSize * 2, kLargestBlock);
            _blocks.push_back(std::make_unique<T[]>(static_cast<size_t>(_blockSize)));
            _usedInBlock = 0;
        }
        ++_created;
        return &_blocks.back()[static_cast<size_t>(_usedInBlock++)];
    }

    /// Frees a node of this pool; its fields keep their values until the node is taken again.
    void Add(T* aNode) { _availList.push_back(aNode); }

    [[nodiscard]] int FreeCount() const { return static_cast<int>(_availList.size()); }
    [[nodiscard]] int CreatedCount() const { return _created; }

private:
    static constexpr int kFirstBlock = 16;
    static constexpr int kLargestBlock = 4096;

    std::vector<T*> _availList;
    std::vector<std::unique_ptr<T[]>> _blocks;
    int _blockSize = 0;
    int _usedInBlock = 0;
    int _created = 0;
};

} // namespace Kelmont
