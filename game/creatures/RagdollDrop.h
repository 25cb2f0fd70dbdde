#pragma once
#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Dropper.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneObject.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// The pooled "dropper" through which ragdolls throw things into the level: a helmet that falls
/// off, the coins of the dead hero.
namespace RagdollDrop {

/// A dropper from the object pools at aPosition; none (the pools warn) when none is left.
Dropper* TakeDropper(const Platform::Vec3& aPosition);
/// The dropper's own inventory, emptied.
Inventory& ClearedInventory(Dropper& aDropper);

/// Lets the dropper pick its things and follow aFollow (when it offers those steps), then puts it
/// into the engine, which starts the throw.
template <class D>
void Release(D& aDropper, Platform::Transform* aFollow = nullptr) {
    if constexpr (requires { aDropper.SelectThings(); })
        aDropper.SelectThings();
    if constexpr (requires(Platform::Transform & aTarget) { aDropper.FollowTo(aTarget); }) {
        if (aFollow != nullptr)
            aDropper.FollowTo(*aFollow);
    }
    if (auto* entity = aDropper.GetSceneObject().template GetComponent<Kelmont::KelEntity>())
        Kelmont::KelEngine::AddEntity(*entity);
}

} // namespace RagdollDrop

} // namespace Vexmire
