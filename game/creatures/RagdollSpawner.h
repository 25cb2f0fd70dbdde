#pragma once
#include <memory>
#include <vector>

#include "game/creatures/RagdollDirection.h"
#include "platform/core/Quat.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Template;
}

namespace Vexmire {

class RagdollObject;
class RagdollPool;

/// On everything that can turn into a ragdoll: its ragdoll templates per facing. When it wakes it
/// brings one ready copy of each into the pool, so a death normally only places a copy.
class RagdollSpawner : public Platform::SceneComponent {
public:
    struct Item {
        RagdollDirection direction = RagdollDirection::Default;
        std::shared_ptr<Platform::Template> prefab;
        static void Describe(Platform::TypeBuilder<Item>& aType);
    };

    std::vector<Item> ragdolls;
    RagdollDirection initialDirection = RagdollDirection::Default; // for plain objects
    std::shared_ptr<Vexmire::RagdollPool> RagdollPool;             // injected
    bool IsRagdollSpawned = false;                                 // the thing's ragdoll has been made

    /// Places a copy of the template for aDirection (a new copy when the pool has none left) and
    /// returns its ragdoll; none, with a warning, when no template is listed for the direction.
    RagdollObject* Create(RagdollDirection aDirection, const Platform::Vec3& aPosition, const Platform::Quat& aRotation);
    /// Lets the thing make a ragdoll again (the hero's revive).
    void Reset() { IsRagdollSpawned = false; }

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<RagdollSpawner>& aType);

private:
    [[nodiscard]] const Item* Find(RagdollDirection aDirection) const;
};

} // namespace Vexmire
