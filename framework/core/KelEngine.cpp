/*
 * Holds the entity list, the node families and the root scenario in one shared state, and carries
 * changes between them. When an entity or component is added or removed, the families are told
 * first; only then is the list changed and the entity's own hook called. Each phase first settles
 * components destroyed since the last check, then passes the call to the root. Callbacks may
 * change the state while it is being walked, so removed entities leave null slots and families
 * released during a notification are parked until it ends.
 */
#include "framework/core/KelEngine.h"

#include <algorithm>
#include <string>

#include "framework/core/KelEntity.h"
#include "framework/log/K.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Kelmont {
namespace {

// A type can have two entries for a while: one emptied by a release during a notification, and a
// new one made before that notification ended. Lookups therefore match the type and a non-null
// family.
struct FamilyEntry {
    std::type_index type;
    std::shared_ptr<IFamily> family; // null once released during a notification
};

// A component removed through its entity, watched until the scene has destroyed it.
struct RemovedComponent {
    Platform::Ref<KelEntity> entity;
    Platform::Ref<Platform::SceneComponent> component;
    // Once the component is destroyed its Ref yields null, so the address is kept to tell families
    // which one it was. By then it serves for comparison only and must not be dereferenced.
    const Platform::SceneComponent* address;
};

// Two rules tie the entity fields together: a listed entity's _engineIndex is its slot in
// entities, and entityHoles is the number of null slots. Code that moves or empties a slot has to
// update both.
struct EngineState {
    std::vector<FamilyEntry> families;             // in creation order
    std::vector<std::shared_ptr<IFamily>> retired; // released while families were being told
    // A depth, not a flag, because a family's reaction may start another notification inside the
    // first.
    int notifying = 0;
    int nextFamilyId = 0;
    std::vector<KelEntity*> entities; // in order of adding; null slots are removed ones
    int entityHoles = 0;
    int offeringEntities = 0; // a new family is being offered the entity list, by index
    std::vector<RemovedComponent> removedComponents;
    // Not null at any time: SetScenario ignores a null argument and Shutdown puts a new root in
    // place, so Scenario() dereferences it unchecked.
    std::shared_ptr<KelBaseScenario> root = std::make_shared<KelScenario>("Systems");
};

// Never destroyed: scene objects torn down during the program's exit may still leave the engine.
EngineState& State() {
    static EngineState& state = *new EngineState;
    return state;
}

// Tells every family, in creation order. Families made meanwhile are told from the next change on;
// families released meanwhile are kept alive until the last notification ends.
template <class F>
void NotifyFamilies(F&& aCall) {
    EngineState& state = State();
    ++state.notifying;
    const size_t count = state.families.size();
    for (size_t i = 0; i < count && i < state.families.size(); ++i) {
        if (IFamily* family = state.families[i].family.get()) {
            aCall(*family);
        }
    }
    // Only the outermost notification tidies up. Erasing entries in a nested one would shift the
    // families under the outer loop's index, and clearing the retired list could destroy a family
    // whose method is still running.
    if (--state.notifying == 0) {
        std::erase_if(state.families, [](const FamilyEntry& aEntry) { return aEntry.family == nullptr; });
        state.retired.clear();
    }
}

void ReportMissingRoot(std::string_view aName) {
    K::Assert(true, "Can't find `" + std::string(aName) + "` object on scene.", "[KelEngine]");
}

KelEntity* EntityOf(const Platform::Transform& aTransform) { return aTransform.GetSceneObject().GetComponent<KelEntity>(); }

// Removes the entities below an inactive child that are still in the engine.
void RemoveAddedBelow(Platform::Transform& aTransform) {
    // The test matters because RemoveEntity tells the families and calls the entity's removal hook
    // even for an entity that was not added.
    if (KelEntity* entity = EntityOf(aTransform); entity != nullptr && entity->IsAddedToEngine()) {
        KelEngine::RemoveEntity(*entity);
    }
    for (int i = 0; i < aTransform.ChildCount(); ++i) {
        if (Platform::Transform* child = aTransform.GetChild(i)) {
            RemoveAddedBelow(*child);
        }
    }
}

} // namespace

// --- Entities -----------------------------------------------------------------------------------

void KelEngine::CompactEntities() {
    EngineState& state = State();
    if (state.entityHoles == 0) {
        return;
    }
    // Closes the list in place: [A, null, B, null, C] becomes [A, B, C], with B's index going from
    // 2 to 1 and C's from 4 to 2. The write position never passes the read position, so no unread
    // slot is overwritten.
    size_t kept = 0;
    for (KelEntity* entity : state.entities) {
        if (entity != nullptr) {
            entity->_engineIndex = static_cast<int>(kept);
            state.entities[kept++] = entity;
        }
    }
    state.entities.resize(kept);
    state.entityHoles = 0;
}

void KelEngine::AddEntity(KelEntity& aEntity) {
    if (aEntity.IsAddedToEngine()) {
        K::Warning("Entity `" + aEntity.GetName() + "` is already in the engine; second add ignored", "[KelEngine]", &aEntity);
        return;
    }
    SettleDestroyedComponents();
    NotifyFamilies([&aEntity](IFamily& aFamily) { aFamily.EntityAdded(aEntity); });
    EngineState& state = State();
    // Pooled things come and go without anyone reading the list: it is closed up once the emptied
    // slots outnumber the entities, so that it stays as long as what it holds.
    if (state.offeringEntities == 0 && state.entityHoles > static_cast<int>(state.entities.size()) - state.entityHoles) {
        CompactEntities();
    }
    // Taken after the possible compaction, which changes the size this index is read from.
    aEntity._engineIndex = static_cast<int>(state.entities.size());
    state.entities.push_back(&aEntity);
    aEntity.OnAddedToEngine();
}

void KelEngine::RemoveEntity(KelEntity& aEntity) {
    NotifyFamilies([&aEntity](IFamily& aFamily) { aFamily.EntityRemoved(aEntity); });
    EngineState& state = State();
    const int index = aEntity._engineIndex;
    // The index is checked against the slot itself: an entity that is not listed has -1, and then
    // no slot is emptied and no hole counted.
    if (index >= 0 && index < static_cast<int>(state.entities.size()) && state.entities[static_cast<size_t>(index)] == &aEntity) {
        // Emptied now, closed up on the next read: removing many entities stays linear.
        state.entities[static_cast<size_t>(index)] = nullptr;
        ++state.entityHoles;
    }
    aEntity._engineIndex = -1;
    aEntity.OnRemovedFromEngine();
}

const std::vector<KelEntity*>& KelEngine::Entities() {
    CompactEntities();
    return State().entities;
}

// Subtracting the holes gives the count without closing up the list: 5 slots with 2 holes are 3
// entities.
int KelEngine::EntitiesCount() { return static_cast<int>(State().entities.size()) - State().entityHoles; }

int KelEngine::EntitySlotCount() { return static_cast<int>(State().entities.size()); }

void KelEngine::AddEntitiesFromHierarchy(std::string_view aTransformName) {
    Platform::SceneObject* root = Platform::SceneManager::FindActive(aTransformName);
    if (root == nullptr) {
        ReportMissingRoot(aTransformName);
        return;
    }
    AddEntitiesFromHierarchy(root->GetTransform());
}

void KelEngine::AddEntitiesFromHierarchy(Platform::Transform& aParent) {
    auto addAllowed = [](const Platform::Transform& aTransform) {
        KelEntity* entity = EntityOf(aTransform);
        if (entity != nullptr && entity->allowToAddFromHierachy && !entity->IsAddedToEngine()) {
            AddEntity(*entity);
        }
    };
    // An entity that is refused here, by its flag or because it is already added, does not stop
    // the walk: its children are still visited.
    addAllowed(aParent);
    const int count = aParent.ChildCount();
    for (int i = 0; i < count; ++i) {
        Platform::Transform* child = aParent.GetChild(i);
        if (child == nullptr || !child->GetSceneObject().IsActiveSelf()) {
            continue;
        }
        if (child->ChildCount() > 0) {
            AddEntitiesFromHierarchy(*child);
        } else {
            addAllowed(*child);
        }
    }
}

void KelEngine::RemoveEntitiesFromHierarchy(std::string_view aTransformName) {
    Platform::SceneObject* root = Platform::SceneManager::FindActive(aTransformName);
    if (root == nullptr) {
        ReportMissingRoot(aTransformName);
        return;
    }
    RemoveEntitiesFromHierarchy(root->GetTransform());
}

// Entities on active objects are removed without asking whether they were added, so their removal
// hook runs either way. Only the branch for inactive children tests that first.
void KelEngine::RemoveEntitiesFromHierarchy(Platform::Transform& aParent) {
    if (KelEntity* entity = EntityOf(aParent)) {
        RemoveEntity(*entity);
    }
    const int count = aParent.ChildCount();
    for (int i = 0; i < count; ++i) {
        Platform::Transform* child = aParent.GetChild(i);
        if (child == nullptr) {
            continue;
        }
        if (!child->GetSceneObject().IsActiveSelf()) {
            RemoveAddedBelow(*child);
        } else if (child->ChildCount() > 0) {
            RemoveEntitiesFromHierarchy(*child);
        } else if (KelEntity* entity = EntityOf(*child)) {
            RemoveEntity(*entity);
        }
    }
}

void KelEngine::AddEntity(Platform::SceneObject& aObject, bool aIncludeChildren) { AddEntity(aObject.GetTransform(), aIncludeChildren); }

void KelEngine::AddEntity(Platform::Transform& aTransform, bool aIncludeChildren) {
    if (KelEntity* entity = EntityOf(aTransform); entity != nullptr && !entity->IsAddedToEngine()) {
        AddEntity(*entity);
    }
    if (aIncludeChildren) {
        for (int i = 0; i < aTransform.ChildCount(); ++i) {
            if (Platform::Transform* child = aTransform.GetChild(i)) {
                AddEntity(*child, true);
            }
        }
    }
}

void KelEngine::OnComponentAdded(KelEntity& aEntity, std::type_index aComponent) {
    SettleDestroyedComponents();
    NotifyFamilies([&](IFamily& aFamily) { aFamily.ComponentAdded(aEntity, aComponent); });
}

void KelEngine::OnComponentRemoved(KelEntity& aEntity, std::type_index aComponent, Platform::SceneComponent& aInstance) {
    NotifyFamilies([&](IFamily& aFamily) { aFamily.ComponentRemoved(aEntity, aComponent, &aInstance); });
    // The families have just been told while the instance was still there. It is now watched, so
    // that SettleDestroyedComponents can report its destruction once the Ref turns null.
    State().removedComponents.push_back(
        {Platform::Ref<KelEntity>(&aEntity), Platform::Ref<Platform::SceneComponent>(&aInstance), &aInstance});
}

void KelEngine::SettleDestroyedComponents() {
    EngineState& state = State();
    if (state.removedComponents.empty()) {
        return;
    }
    std::vector<RemovedComponent> removed;
    // The list is swapped out because families react during the loop and may remove further
    // components, which would grow the list being walked. Entries that must wait go back into the
    // shared list for the next settling.
    removed.swap(state.removedComponents);
    for (RemovedComponent& entry : removed) {
        Platform::SceneComponent* component = entry.component.Get();
        KelEntity* entity = entry.entity.Get();
        if (entity == nullptr) {
            continue; // the entity went with its object, and its nodes with it
        }
        // A component that is neither gone nor waiting for destruction matches neither branch, and
        // is no longer watched.
        if (component == nullptr) {
            // An entity that has left the engine was already reported to the families by
            // RemoveEntity.
            if (entity->IsAddedToEngine()) {
                NotifyFamilies([&](IFamily& aFamily) { aFamily.ComponentDestroyed(*entity, entry.address); });
            }
        } else if (component->IsDestroyPending()) {
            state.removedComponents.push_back(std::move(entry)); // not yet: the frame has not ended
        }
    }
}

// --- Nodes --------------------------------------------------------------------------------------

IFamily* KelEngine::FindFamily(std::type_index aType) {
    for (const FamilyEntry& entry : State().families) {
        if (entry.type == aType && entry.family != nullptr) {
            return entry.family.get();
        }
    }
    return nullptr;
}

// Shutdown does not reset the counter, so a family made after it does not get an earlier family's
// number.
int KelEngine::NextFamilyId() { return State().nextFamilyId++; }

void KelEngine::RegisterFamily(std::type_index aType, std::shared_ptr<IFamily> aFamily) {
    EngineState& state = State();
    IFamily& family = *aFamily;
    // Registered before the entities are offered, so that a lookup made during the offering finds
    // this family, and entity changes made meanwhile reach it as notifications.
    state.families.push_back({aType, std::move(aFamily)});
    CompactEntities();
    // Entities added during the offering come to the family through NotifyFamilies. With four
    // listed at the start, a fifth added meanwhile is told that way and the loop stops after four,
    // so it is not offered twice. Entities removed meanwhile leave a null slot, which is skipped.
    const size_t count = state.entities.size();
    ++state.offeringEntities; // an entity added meanwhile must not move the others under the loop
    for (size_t i = 0; i < count && i < state.entities.size(); ++i) {
        if (KelEntity* entity = state.entities[i]) {
            family.EntityAdded(*entity);
        }
    }
    --state.offeringEntities;
}

void KelEngine::UnregisterFamily(std::type_index aType) {
    EngineState& state = State();
    for (auto it = state.families.begin(); it != state.families.end(); ++it) {
        if (it->type == aType && it->family != nullptr) {
            // Moving the pointer out leaves a null entry, so the indices of the running
            // notification still hold, and the retired list keeps the family alive until the
            // outermost notification ends.
            if (state.notifying > 0) {
                state.retired.push_back(std::move(it->family));
            } else {
                state.families.erase(it);
            }
            return;
        }
    }
}

int KelEngine::FamiliesCount() {
    int count = 0;
    for (const FamilyEntry& entry : State().families) {
        count += entry.family != nullptr ? 1 : 0;
    }
    return count;
}

// --- Systems ------------------------------------------------------------------------------------

KelBaseScenario& KelEngine::Scenario() { return *State().root; }

void KelEngine::SetScenario(std::shared_ptr<KelBaseScenario> aScenario) {
    if (aScenario != nullptr) {
        State().root = std::move(aScenario);
    }
}

// Here and in the other phases, settling comes first so that systems do not run over nodes still
// bound to a destroyed component.
void KelEngine::Initialize() {
    SettleDestroyedComponents();
    Scenario().Initialize();
}
void KelEngine::Deinitialize() {
    SettleDestroyedComponents();
    Scenario().Deinitialize();
}
void KelEngine::Execute() {
    SettleDestroyedComponents();
    Scenario().Execute();
}
void KelEngine::ExecuteFixed() {
    SettleDestroyedComponents();
    Scenario().ExecuteFixed();
}
void KelEngine::ExecuteLate() {
    SettleDestroyedComponents();
    Scenario().ExecuteLate();
}
void KelEngine::Cleanup() {
    SettleDestroyedComponents();
    Scenario().Cleanup();
}
void KelEngine::Enable() {
    SettleDestroyedComponents();
    Scenario().Enable();
}
void KelEngine::Disable() {
    SettleDestroyedComponents();
    Scenario().Disable();
}
void KelEngine::Reset() {
    SettleDestroyedComponents();
    Scenario().Reset();
}

void KelEngine::Shutdown() {
    // Keeps the root alive through its systems' RemovedFromEngine, which may still reach the engine.
    const std::shared_ptr<KelBaseScenario> root = State().root;
    // Bounded: a system may add others as it goes, and a locked root only queues removals.
    for (int left = root->SystemsCount(); left > 0 && root->SystemsCount() > 0; --left) {
        // Systems go before the entities and families, so a system's RemovedFromEngine still finds
        // those in place. With three systems at the start there are at most three passes, even if
        // a locked root keeps the count at three.
        root->Remove(*root->Systems().back().System);
    }
    EngineState& state = State();
    CompactEntities();
    // The list is tested anew on each pass, so entities added by a removal callback are taken out
    // too. The last slot goes first.
    while (!state.entities.empty()) {
        KelEntity* entity = state.entities.back();
        state.entities.pop_back();
        if (entity != nullptr) {
            // The slot is already popped, so the index is cleared before RemoveEntity, which then
            // only tells the families and the entity and counts no hole.
            entity->_engineIndex = -1;
            RemoveEntity(*entity);
        }
    }
    // Callbacks that removed other entities left holes, and those null slots were popped above
    // without being counted down.
    state.entityHoles = 0;
    state.families.clear();
    state.retired.clear();
    state.removedComponents.clear();
    state.root = std::make_shared<KelScenario>("Systems");
}

} // namespace Kelmont
