#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/creatures/RagdollDirection.h"
#include "platform/core/Ref.h"

namespace Platform {
class SceneObject;
class Transform;
} // namespace Platform

namespace Vexmire {

/// The game's one store of ragdoll copies, shared through injection (the boot makes it). Things
/// that can die add one copy of each of their ragdoll templates when they wake; a death takes a
/// ready copy. Copies are never handed out twice: a taken copy stays taken until `Clear`
/// destroys every copy (the level's clean-up).
class RagdollPool {
public:
    struct PoolItem {
        std::string name; // the template's object name
        RagdollDirection direction = RagdollDirection::Default;
        Platform::Ref<Platform::SceneObject> gameObject; // the copy
        bool isAvail = true;
    };

    RagdollPool() = default;
    RagdollPool(const RagdollPool&) = delete; // shared by identity
    RagdollPool& operator=(const RagdollPool&) = delete;

    /// Copies aTemplate under the root "Ragdoll Pool", switched off (it does not wake), and lists
    /// it as available under (aName, aDirection). Returns the copy.
    Platform::SceneObject& Add(const std::string& aName, RagdollDirection aDirection, const Platform::SceneObject& aTemplate);
    /// The first available copy of that name (exact) and direction, now taken for good; none when
    /// there is none. A copy destroyed behind the pool's back is skipped.
    Platform::SceneObject* Get(std::string_view aRagdollName, RagdollDirection aDirection);
    bool Get(std::string_view aRagdollName, RagdollDirection aDirection, Platform::SceneObject*& aRagdoll) {
        aRagdoll = Get(aRagdollName, aDirection);
        return aRagdoll != nullptr;
    }
    /// Destroys every copy and empties the list.
    void Clear();

    [[nodiscard]] const std::vector<PoolItem>& Items() const { return _pool; }
    /// The object every copy hangs under, made on first use (again if it was destroyed).
    Platform::Transform& Root();

private:
    std::vector<PoolItem> _pool;
    Platform::Ref<Platform::SceneObject> _root;
};

} // namespace Vexmire
