#pragma once
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/core/IFamily.h"
#include "framework/core/KelBaseScenario.h"
#include "framework/core/KelFamily.h"
#include "framework/core/KelNodeList.h"
#include "framework/core/KelScenario.h"

namespace Platform {
class SceneComponent;
class SceneObject;
class Transform;
} // namespace Platform

namespace Kelmont {

class KelEntity;

/// The framework's engine: the root scenario "Systems" that the game ticks, the list of entities
/// and one node family per node type. Static, main thread only; created on first use.
///
/// The entity list and the families hold references only: scene objects and their components
/// belong to the scene, and an entity leaves the engine when its object is destroyed.
class KelEngine {
public:
    KelEngine() = delete;

    // --- Entities -------------------------------------------------------------------------------

    /// Offers the entity to every family (in creation order), lists it and raises its
    /// `EventAddedToEngine`. An entity that is already added is refused with a warning.
    static void AddEntity(KelEntity& aEntity);
    /// Tells every family, takes the entity off the list and raises its `EventRemovedFromEngine`,
    /// also for an entity that was never added.
    static void RemoveEntity(KelEntity& aEntity);

    /// Adds every entity under the active object of that name (see the transform form). A missing
    /// object is reported ("Can't find `Contents` object on scene.") and nothing is added.
    static void AddEntitiesFromHierarchy(std::string_view aTransformName);
    /// Depth first, parents before children: adds the parent's entity and every entity below it
    /// whose `allowToAddFromHierachy` is true, skipping each child whose own active flag is off
    /// together with its subtree. The parent's own flag is not tested; entities already in the
    /// engine are left as they are.
    static void AddEntitiesFromHierarchy(Platform::Transform& aParent);
    static void RemoveEntitiesFromHierarchy(std::string_view aTransformName);
    /// Depth first, parents before children: removes the parent's entity and every entity below
    /// it, whatever its allow flag. Below a child whose own active flag is off only entities that
    /// are in the engine are removed (their objects were switched off after they were added), so
    /// no entity of the hierarchy stays in the engine.
    static void RemoveEntitiesFromHierarchy(Platform::Transform& aParent);
    /// Adds the object's entity, if any (no flag is tested); with aIncludeChildren every
    /// descendant's too, active or not. Entities already in the engine are left as they are.
    static void AddEntity(Platform::SceneObject& aObject, bool aIncludeChildren = false);
    static void AddEntity(Platform::Transform& aTransform, bool aIncludeChildren = false);

    /// The entities in the order they were added. Valid until the next add or remove.
    [[nodiscard]] static const std::vector<KelEntity*>& Entities();
    [[nodiscard]] static int EntitiesCount();
    /// The slots of the entity list: its entities and the emptied slots of entities removed since
    /// it last closed up.
    [[nodiscard]] static int EntitySlotCount();

    // --- Nodes ----------------------------------------------------------------------------------

    /// The live list of the nodes of type T, the same list on every call. The first call makes the
    /// family, which from then on hears of every entity change after the families made before it,
    /// and offers it every entity already in the engine, in the order they were added.
    template <class T>
    [[nodiscard]] static std::shared_ptr<KelNodeList<T>> GetNodes() {
        const std::type_index type(typeid(T));
        if (IFamily* family = FindFamily(type)) {
            return static_cast<KelFamily<T>*>(family)->Nodes();
        }
        auto family = std::make_shared<KelFamily<T>>(NextFamilyId());
        std::shared_ptr<KelNodeList<T>> nodes = family->Nodes();
        RegisterFamily(type, std::move(family));
        return nodes;
    }

    /// Unregisters the family of T. Its list keeps its last contents and is no longer updated; a
    /// later `GetNodes<T>` makes a new family with a new list. (The argument is not used.)
    template <class T>
    static void ReleaseNodes(const KelNodeList<T>& /*aNodes*/) {
        UnregisterFamily(std::type_index(typeid(T)));
    }

    [[nodiscard]] static int FamiliesCount();

    // --- Systems --------------------------------------------------------------------------------

    /// The root scenario. The reference stays valid until `SetScenario` replaces it.
    static KelBaseScenario& Scenario();
    /// Replaces the root scenario; the old one is dropped with its systems still in it.
    static void SetScenario(std::shared_ptr<KelBaseScenario> aScenario);

    static ISystem* Add(std::shared_ptr<ISystem> aSystem, int aPriority = 0) { return Scenario().Add(std::move(aSystem), aPriority); }
    template <class T>
    static T& Add(int aPriority = 0) {
        return Scenario().Add<T>(aPriority);
    }
    static std::shared_ptr<ISystem> Remove(ISystem& aSystem) { return Scenario().Remove(aSystem); }
    template <class T>
    static std::shared_ptr<T> Remove() {
        return Scenario().Remove<T>();
    }
    template <class T>
    [[nodiscard]] static T* Get() {
        return Scenario().Get<T>();
    }
    template <class T>
    [[nodiscard]] static bool TryGet(T*& aResult) {
        return Scenario().TryGet<T>(aResult);
    }

    // The phases the game calls. Each first settles the nodes of components destroyed since.
    static void Initialize();
    static void Deinitialize();
    static void Execute();
    static void ExecuteFixed();
    static void ExecuteLate();
    static void Cleanup();
    static void Enable();
    static void Disable();
    static void Reset();

    /// Ends the engine's run: removes every system of the root (last first, each with its
    /// `RemovedFromEngine`), then every entity, drops every family and starts a fresh root
    /// "Systems". The application calls it before the scene is torn down; tests between cases.
    static void Shutdown();

private:
    friend class KelEntity;

    static void OnComponentAdded(KelEntity& aEntity, std::type_index aComponent);
    static void OnComponentRemoved(KelEntity& aEntity, std::type_index aComponent, Platform::SceneComponent& aInstance);
    /// Components removed through their entity and destroyed since: nodes still bound to them
    /// through a base type take another component or are dropped.
    static void SettleDestroyedComponents();
    /// Closes up the slots of removed entities, keeping the order of the rest.
    static void CompactEntities();

    [[nodiscard]] static IFamily* FindFamily(std::type_index aType);
    static int NextFamilyId();
    static void RegisterFamily(std::type_index aType, std::shared_ptr<IFamily> aFamily);
    static void UnregisterFamily(std::type_index aType);
};

} // namespace Kelmont
