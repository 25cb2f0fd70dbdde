#pragma once
#include <memory>
#include <tuple>
#include <utility>

#include "framework/core/ISystem.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelNode.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/SystemPhases.h"

namespace Kelmont {

template <class... TComponents>
class KelSimpleSystem;

/// A minimal executing system. `Priority` is informational only: the scenario's priority is the one
/// given to `Add`.
template <>
class KelSimpleSystem<> : public ISystem, public IExecuteSystem {
public:
    int Priority = 0;

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override {}
};

/// A system over the nodes `KelNode<T1..Tn>`: takes their list when added, gives the family back
/// when removed, and calls `UpdateNode` with the components of every node, last node first.
///
///     class SpinSystem : public KelSimpleSystem<Spinner, Platform::Transform> {
///         void UpdateNode(Spinner* aSpinner, Platform::Transform* aTransform) override { ... }
///     };
template <class... TComponents>
class KelSimpleSystem : public KelSimpleSystem<> {
    static_assert(sizeof...(TComponents) >= 1 && sizeof...(TComponents) <= 6, "a simple system walks one to six components");

public:
    using Node = KelNode<TComponents...>;

    void AddedToEngine() override { _nodes = KelEngine::GetNodes<Node>(); }
    void RemovedFromEngine() override {
        if (_nodes != nullptr) {
            KelEngine::ReleaseNodes<Node>(*_nodes);
        }
    }
    void Execute() override {
        if (_nodes != nullptr) {
            _nodes->Walk([this](Node& aNode) { Visit(aNode, std::index_sequence_for<TComponents...>{}); });
        }
    }

    virtual void UpdateNode(TComponents*... /*aComponents*/) {}

protected:
    std::shared_ptr<KelNodeList<Node>> _nodes;

private:
    template <size_t... I>
    void Visit(Node& aNode, std::index_sequence<I...>) {
        constexpr auto fields = Node::Components();
        UpdateNode((aNode.*std::get<I>(fields))...);
    }
};

} // namespace Kelmont
