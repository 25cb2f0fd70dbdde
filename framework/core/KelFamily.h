#pragma once
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "framework/core/IFamily.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNode.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/KelNodePool.h"

namespace Kelmont {

namespace Detail {

template <class M>
struct NodeField;
template <class C, class N>
struct NodeField<C * N::*> {
    using Component = C;
};

template <class... Ts>
constexpr bool AllDistinct() {
    if constexpr (sizeof...(Ts) <= 1) {
        return true;
    } else {
        return []<class First, class... Rest>(std::type_identity<First>, std::type_identity<Rest>...) {
            return (!std::is_same_v<First, Rest> && ...) && AllDistinct<Rest...>();
        }(std::type_identity<Ts>{}...);
    }
}

} // namespace Detail

/// The nodes of one node type T: keeps a node for every engine entity that has a live component of
/// each type of T's match list (`KelEntity` and the types of `T::Components()`), and fills the
/// node's fields with them. Nodes come from a pool and go back to it only once they have left the
/// list, so no handler can be handed a node that is still listed.
template <class T>
class KelFamily final : public IFamily {
    static_assert(std::is_base_of_v<KelNode<>, T>, "a node type derives from KelNode<>");
    static_assert(std::is_default_constructible_v<T>, "a node type has a parameterless constructor");

    using Fields = decltype(T::Components());

public:
    /// aId is the engine's number for this family, unique for the run.
    explicit KelFamily(int aId, std::shared_ptr<KelNodePool<T>> aPool = nullptr)
        : _id(aId), _pool(aPool != nullptr ? std::move(aPool) : std::make_shared<KelNodePool<T>>()) {
        static_assert(FieldsAreDistinct(std::make_index_sequence<std::tuple_size_v<Fields>>{}),
                      "no two fields of a node type may share a component type");
        _nodes = std::make_shared<KelNodeList<T>>(_pool);
        _nodes->_nodeLeft = [pool = _pool.get()](T* aNode) { pool->Add(aNode); };
    }

    [[nodiscard]] const std::shared_ptr<KelNodeList<T>>& Nodes() const { return _nodes; }

    void EntityAdded(KelEntity& aEntity) override {
        if (NodeOf(aEntity) == nullptr) {
            AddEntity(aEntity);
        }
    }

    void ComponentAdded(KelEntity& aEntity, std::type_index /*aComponentType*/) override {
        if (NodeOf(aEntity) == nullptr) {
            AddEntity(aEntity);
        }
    }

    void EntityRemoved(KelEntity& aEntity) override {
        if (NodeOf(aEntity) != nullptr) {
            RemoveEntity(aEntity);
        }
    }

    void ComponentRemoved(KelEntity& aEntity, std::type_index aComponentType, const Platform::SceneComponent* /*aComponent*/) override {
        if (NodeOf(aEntity) != nullptr && IsMatchKey(aComponentType)) {
            RemoveEntity(aEntity);
        }
    }

    /// aComponent, bound to a field of the entity's node, is gone: the field takes another live
    /// component of its type, or the node is dropped when the entity has none left.
    void ComponentDestroyed(KelEntity& aEntity, const Platform::SceneComponent* aComponent) override {
        T* node = NodeOf(aEntity);
        if (node == nullptr || !Rebind(aEntity, *node, aComponent, std::make_index_sequence<std::tuple_size_v<Fields>>{})) {
            return;
        }
        RemoveEntity(aEntity);
    }

    void AddEntity(KelEntity& aEntity) { Match(aEntity, std::make_index_sequence<std::tuple_size_v<Fields>>{}); }

    void RemoveEntity(KelEntity& aEntity) {
        T* node = NodeOf(aEntity);
        if (node == nullptr) {
            return;
        }
        aEntity.SetFamilyNode(_id, nullptr);
        _nodes->Remove(node); // back to the pool once it has left the list
    }

    [[nodiscard]] static bool IsMatchKey(std::type_index aType) {
        return aType == std::type_index(typeid(KelEntity)) || IsFieldType(aType, std::make_index_sequence<std::tuple_size_v<Fields>>{});
    }

private:
    template <size_t I>
    using FieldComponent = typename Detail::NodeField<std::tuple_element_t<I, Fields>>::Component;

    template <size_t... I>
    static constexpr bool FieldsAreDistinct(std::index_sequence<I...>) {
        return Detail::AllDistinct<KelEntity, FieldComponent<I>...>();
    }

    template <size_t... I>
    static bool IsFieldType(std::type_index aType, std::index_sequence<I...>) {
        return ((aType == std::type_index(typeid(FieldComponent<I>))) || ...);
    }

    [[nodiscard]] T* NodeOf(const KelEntity& aEntity) const { return static_cast<T*>(aEntity.FamilyNode(_id)); }

    template <size_t... I>
    void Match(KelEntity& aEntity, std::index_sequence<I...>) {
        std::tuple<FieldComponent<I>*...> found;
        // Stops at the first missing component; a component being removed counts as missing.
        const bool complete = (((std::get<I>(found) = aEntity.template FindLive<FieldComponent<I>>()) != nullptr) && ...);
        if (!complete) {
            return;
        }
        T* node = _pool->Get();
        aEntity.SetFamilyNode(_id, node);
        node->Entity = &aEntity;
        constexpr Fields fields = T::Components();
        ((node->*std::get<I>(fields) = std::get<I>(found)), ...);
        _nodes->Add(node);
    }

    // True when the node must go: a field held aComponent and the entity has no other to give it.
    template <size_t... I>
    bool Rebind(KelEntity& aEntity, T& aNode, const Platform::SceneComponent* aComponent, std::index_sequence<I...>) {
        constexpr Fields fields = T::Components();
        bool lost = false;
        auto rebindOne = [&]<size_t J>(std::integral_constant<size_t, J>) {
            auto& field = aNode.*std::get<J>(fields);
            if (field != nullptr && static_cast<const void*>(AsSceneComponent(field)) == static_cast<const void*>(aComponent)) {
                field = aEntity.template FindLive<FieldComponent<J>>();
                lost = lost || field == nullptr;
            }
        };
        (rebindOne(std::integral_constant<size_t, I>{}), ...);
        return lost;
    }

    template <class C>
    static const Platform::SceneComponent* AsSceneComponent(const C* aComponent) {
        if constexpr (std::is_base_of_v<Platform::SceneComponent, C>) {
            return aComponent;
        } else {
            return dynamic_cast<const Platform::SceneComponent*>(aComponent);
        }
    }

    int _id;
    std::shared_ptr<KelNodePool<T>> _pool;
    std::shared_ptr<KelNodeList<T>> _nodes;
};

} // namespace Kelmont
