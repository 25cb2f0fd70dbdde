/*
 * Throws loot into the level by filling a pooled dropper and passing its entity to the engine.
 * Both drop methods follow one order: Take, fill the inventory, then Start, so the entity joins
 * with its contents already in place.
 */
#include "game/level/LootDrop.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/pools/KelPool.h"
#include "framework/utils/KelHash.h"
#include "game/core/data/ThingPreset.h"
#include "game/player/items/Inventory.h"
#include "game/player/loot/Dropper.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

int32_t PoolHash() {
    // Hashed on the first call only and kept for later drops.
    static const int32_t hash = Kelmont::KelHash::Get(LootDrop::kPoolName);
    return hash;
}

} // namespace

Dropper* LootDrop::Take(const Platform::Vec3& aPosition) {
    Platform::SceneObject* object = Kelmont::KelPool::Get(PoolHash(), aPosition);
    return object != nullptr ? object->GetComponent<Dropper>() : nullptr;
}

void LootDrop::Start(Dropper& aDropper) {
    if (auto* entity = aDropper.GetComponent<Kelmont::KelEntity>())
        Kelmont::KelEngine::AddEntity(*entity);
}

bool LootDrop::Loot(const Inventory& aLoot, const Platform::Vec3& aPosition, Platform::Transform* aFollow) {
    Dropper* dropper = Take(aPosition);
    if (dropper == nullptr)
        return false;
    if (aFollow != nullptr)
        dropper->FollowTo(aFollow);
    dropper->CopyFrom(aLoot).SelectThings();
    Start(*dropper);
    return true;
}

bool LootDrop::Thing(const std::shared_ptr<ThingPreset>& aThing, int32_t aQuantity, const Platform::Vec3& aPosition) {
    Dropper* dropper = Take(aPosition);
    Inventory* inventory = dropper != nullptr ? dropper->GetInventory() : nullptr;
    // Covers both a missing dropper and one without an inventory; neither is started.
    if (inventory == nullptr)
        return false;
    // A pooled dropper may still hold things from an earlier use.
    inventory->Clear();
    Inventory::ItemPtr item = inventory->Give(aThing, aQuantity, 1.0f);
    // Give may return no item, so the magazine is filled only on a real one.
    if (item != nullptr && aThing->IsGun())
        item->magazine = aThing->fireWeapon.magazineCapacity;
    Start(*dropper);
    return true;
}

} // namespace Vexmire
