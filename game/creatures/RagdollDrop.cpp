/*
 * Supplies a pooled dropper and an empty inventory for it, the two things needed before Release
 * sends it into the engine.
 */
#include "game/creatures/RagdollDrop.h"

#include "framework/pools/KelPool.h"
#include "framework/utils/KelHash.h"
#include "game/creatures/RagdollObject.h"

namespace Vexmire::RagdollDrop {

Dropper* TakeDropper(const Platform::Vec3& aPosition) {
    // Computed once, on the first call.
    static const int32_t hash = Kelmont::KelHash::Get(RagdollObject::kDropperName);
    return Kelmont::KelPool::Get<Dropper>(hash, aPosition);
}

Inventory& ClearedInventory(Dropper& aDropper) {
    Inventory* things = aDropper.GetComponent<Inventory>();
    if (things == nullptr)
        things = &aDropper.GetSceneObject().AddComponent<Inventory>();
    // A reused dropper may still hold things from its last throw.
    things->Clear();
    return *things;
}

} // namespace Vexmire::RagdollDrop
