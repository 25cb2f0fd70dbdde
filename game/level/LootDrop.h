#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Vec3.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

class Dropper;
class Inventory;
class ThingPreset;

/// How the shop and loot objects throw things into the level: through a dropper taken from the
/// pool "dropper" at a place, whose entity then joins the engine (the drop system throws its
/// things out). A missing or exhausted pool gives no dropper: the drop is skipped.
struct LootDrop {
    static constexpr const char* kPoolName = "dropper";

    /// A dropper from the pool at aPosition, not yet in the engine; nullptr when the pool gives none.
    [[nodiscard]] static Dropper* Take(const Platform::Vec3& aPosition);
    /// Hands aDropper's entity to the engine.
    static void Start(Dropper& aDropper);

    /// Copies aLoot into a pooled dropper at aPosition (following aFollow when given), keeps one
    /// weighted pick per thing group and starts it. aLoot itself is not reduced. False when the
    /// pool gave no dropper.
    static bool Loot(const Inventory& aLoot, const Platform::Vec3& aPosition, Platform::Transform* aFollow = nullptr);
    /// Drops aQuantity of aThing (a gun with a full magazine) from a pooled dropper at aPosition.
    static bool Thing(const std::shared_ptr<ThingPreset>& aThing, int32_t aQuantity, const Platform::Vec3& aPosition);
};

} // namespace Vexmire
