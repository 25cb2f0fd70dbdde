/*
 * Stocks the shared pool with a copy of each configured ragdoll on waking, and later places and
 * switches on a copy at a requested spot. Copies are filed under the name of the template's root,
 * not of the owner, so spawners with the same template and direction draw on a common stock.
 * Create does not call Spawn on the ragdoll; that is left to its caller.
 */
#include "game/creatures/RagdollSpawner.h"

#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/creatures/RagdollObject.h"
#include "game/creatures/RagdollPool.h"
#include "platform/assets/Template.h"
#include "platform/core/EnumInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

namespace {
// Falls back to the number when the value has no registered name, so a warning can still identify
// it.
std::string DirectionName(RagdollDirection aDirection) {
    const std::string* name = DescribeEnum(aDirection).NameOf(static_cast<int64_t>(aDirection));
    return name != nullptr ? *name : std::to_string(static_cast<int>(aDirection));
}
} // namespace

void RagdollSpawner::OnWake() {
    // Injection fills the pool field, so it has to come before the null check.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::InjectMono(this);
    if (RagdollPool == nullptr) {
        Kelmont::K::Warning("`" + GetName() + "` has no ragdoll pool; it will make no ragdoll", "RagdollSpawner", this);
        return;
    }
    for (const Item& item : ragdolls) {
        if (item.prefab == nullptr)
            continue;
        const Platform::SceneObject& root = item.prefab->Root();
        RagdollPool->Add(root.GetName(), item.direction, root);
    }
}

// The first entry of a direction wins even when its prefab is unset; Create then gives up without
// trying a later one.
const RagdollSpawner::Item* RagdollSpawner::Find(RagdollDirection aDirection) const {
    for (const Item& item : ragdolls) {
        if (item.direction == aDirection)
            return &item;
    }
    return nullptr;
}

RagdollObject* RagdollSpawner::Create(RagdollDirection aDirection, const Platform::Vec3& aPosition, const Platform::Quat& aRotation) {
    const Item* item = Find(aDirection);
    if (item == nullptr || item->prefab == nullptr || RagdollPool == nullptr) {
        Kelmont::K::Warning("Can't find the ragdoll kind `" + DirectionName(aDirection) + "` for `" + GetName() + "` object.",
                            "RagdollSpawner", this);
        return nullptr;
    }
    const Platform::SceneObject& root = item->prefab->Root();
    Platform::SceneObject* ragdoll = RagdollPool->Get(root.GetName(), aDirection);
    // Taken copies do not come back, so the stock can run out. With one copy stocked, the first
    // call takes it; the second finds none, adds another here and takes that one at once.
    if (ragdoll == nullptr) {
        Kelmont::K::Verbose("Ragdoll kind `" + DirectionName(aDirection) + "` for `" + GetName() + "` object not found in the Pool!",
                            "[RagdollSpawner]", this);
        RagdollPool->Add(root.GetName(), aDirection, root);
        ragdoll = RagdollPool->Get(root.GetName(), aDirection);
    }
    if (ragdoll == nullptr)
        return nullptr;
    // Placed before it switches on, so its bodies start where the thing died.
    ragdoll->GetTransform().SetPosition(aPosition);
    ragdoll->GetTransform().SetRotation(aRotation);
    ragdoll->SetActive(true);
    // Null when the template's root carries no RagdollObject, so a caller has to check the result
    // even though a copy was placed.
    return ragdoll->GetComponent<RagdollObject>();
}

void RagdollSpawner::Item::Describe(Platform::TypeBuilder<Item>& aType) {
    aType.Name("RagdollSpawner.Item");
    aType.Field("direction", &Item::direction).Serialized();
    aType.Field("prefab", &Item::prefab).Serialized();
}

void RagdollSpawner::Describe(Platform::TypeBuilder<RagdollSpawner>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("ragdolls", &RagdollSpawner::ragdolls).Serialized();
    aType.Field("initialDirection", &RagdollSpawner::initialDirection).Serialized();
    // Marked for injection, not serialized like the fields before it: the pool is shared at run
    // time and does not belong to the saved data.
    aType.Field("RagdollPool", &RagdollSpawner::RagdollPool).Inject();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::RagdollSpawner)
