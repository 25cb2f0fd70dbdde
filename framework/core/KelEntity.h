#pragma once
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/core/KelNode.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Kelmont {

class KelEngine;
template <class T>
class KelFamily;

/// The component that makes a scene object an entity of the framework's engine; the object's
/// other components are the entity's components. Components added and removed through the entity
/// (`Add<T>`, `Remove`) keep the engine's node families up to date at once.
///
/// An entity leaves the engine when its object is destroyed, so the engine never holds an entity
/// whose object is gone.
class KelEntity : public Platform::SceneComponent {
public:
    using ComponentChangeDelegate = KelEvent<KelEntity*, std::type_index>;
    using EntityDelegate = KelEvent<KelEntity*>;

    KelEntity() = default;
    ~KelEntity() override;

    ComponentChangeDelegate EventComponentAdded;   // after a component was added through the entity, with the asked type
    ComponentChangeDelegate EventComponentRemoved; // after a component was removed through the entity, with its runtime type
    EntityDelegate EventAddedToEngine;
    EntityDelegate EventRemovedFromEngine;

    bool allowToAddFromHierachy = true; // whether a hierarchy walk may add this entity (designer-set)

    /// Looks the transform up once.
    void Init();
    [[nodiscard]] Platform::Transform& Transform();
    [[nodiscard]] Platform::Vec3 Position() { return Transform().Position(); }
    KelEntity& SetPosition(const Platform::Vec3& aPosition) {
        Transform().SetPosition(aPosition);
        return *this;
    }
    [[nodiscard]] Platform::Quat Rotation() { return Transform().Rotation(); }
    KelEntity& SetRotation(const Platform::Quat& aRotation) {
        Transform().SetRotation(aRotation);
        return *this;
    }

    /// Whether the object has a component of type T (bases and interfaces match). A component whose
    /// destruction is pending is still found until the end of the frame.
    template <class T>
    [[nodiscard]] bool Has() const {
        return Get<T>() != nullptr;
    }
    /// The object's first component of type T, or null.
    template <class T>
    [[nodiscard]] T* Get() const {
        return GetSceneObject().template GetComponent<T>();
    }

    /// The same by runtime type (data-driven callers): the first component whose registered type is
    /// aType or names it as a base; null when none.
    [[nodiscard]] Platform::SceneComponent* Get(const Platform::TypeInfo& aType) const;
    [[nodiscard]] bool Has(const Platform::TypeInfo& aType) const { return Get(aType) != nullptr; }

    /// Adds a new T to the object and tells the engine's families at once (an entity that now has
    /// every component of a node type gets its node before this returns), then raises
    /// `EventComponentAdded` with T. The object owns the component.
    template <class T>
    T& Add() {
        T& component = GetSceneObject().template AddComponent<T>();
        ComponentAdded(std::type_index(typeid(T)));
        return component;
    }

    /// Destroys the component (at the end of the frame) and tells the families at once: a node
    /// whose match list holds the component's runtime type is dropped now; a node that holds it
    /// through a base type keeps it until it is destroyed, then takes another component of that
    /// type or is dropped. Then raises `EventComponentRemoved` with the runtime type. A component
    /// of another object is refused with a warning (null).
    Platform::SceneComponent* Remove(Platform::SceneComponent& aComponent);
    /// Removes the object's first component of type T; null (and nothing raised) when there is none.
    template <class T>
    T* Remove() {
        T* component = Get<T>();
        if (component == nullptr) {
            return nullptr;
        }
        Remove(static_cast<Platform::SceneComponent&>(*component));
        return component;
    }

    /// Asks the scene to destroy the component at the end of the frame.
    virtual void DestroyComponent(Platform::SceneComponent& aComponent);

    [[nodiscard]] bool IsAddedToEngine() const { return _isAddedToEngine; }
    void OnAddedToEngine();
    void OnRemovedFromEngine();

    /// The object's first component of type T that is not being destroyed: what the families match
    /// with. The entity itself for `KelEntity`.
    template <class T>
    [[nodiscard]] T* FindLive() {
        if constexpr (std::is_same_v<T, KelEntity>) {
            return this;
        } else {
            const Platform::SceneObject& object = GetSceneObject();
            if (object.IsDestroyPending()) {
                return nullptr;
            }
            for (const auto& component : object.Components()) {
                if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && !component->IsDestroyPending()) {
                    return match;
                }
            }
            return nullptr;
        }
    }

    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<KelEntity>& aType);

private:
    friend class KelEngine;
    template <class T>
    friend class KelFamily;

    void ComponentAdded(std::type_index aType);
    void LeaveEngine();

    [[nodiscard]] KelNode<>* FamilyNode(int aFamilyId) const {
        return aFamilyId < static_cast<int>(_familyNodes.size()) ? _familyNodes[static_cast<size_t>(aFamilyId)] : nullptr;
    }
    void SetFamilyNode(int aFamilyId, KelNode<>* aNode) {
        if (aFamilyId >= static_cast<int>(_familyNodes.size())) {
            if (aNode == nullptr) {
                return;
            }
            _familyNodes.resize(static_cast<size_t>(aFamilyId) + 1, nullptr);
        }
        _familyNodes[static_cast<size_t>(aFamilyId)] = aNode;
    }

    Platform::Transform* _cachedTransform = nullptr;
    bool _isInit = false;
    bool _isAddedToEngine = false;
    int _engineIndex = -1;                // its slot in the engine's entity list while added
    std::vector<KelNode<>*> _familyNodes; // its node in each family, by family number
};

} // namespace Kelmont
