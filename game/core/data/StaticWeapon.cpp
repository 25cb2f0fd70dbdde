/*
 * Picks a turret-style gun's bullet by weight and describes the asset's fields for serialization.
 * GetBullet sums the weights, makes one draw over that sum and passes it to GetBulletAt, which
 * walks the items in list order. The weights need not add up to 1.
 */
#include "game/core/data/StaticWeapon.h"

#include "framework/utils/KelRandom.h"

PLATFORM_REGISTER_TYPE(Vexmire::StaticWeapon)

namespace Vexmire {

// Adds in list order from 0, as GetBulletAt does, so the upper limit of the draw matches the end
// of the last span; no items give 0.
float StaticWeapon::TotalProbability() const {
    float sum = 0.0f;
    for (const BulletItem& item : bullets) {
        sum += item.probability;
    }
    return sum;
}

StaticWeapon::BulletItem StaticWeapon::GetBullet() const {
    // The draw is made with no items too, so a replay with a fixed seed stays in step.
    return GetBulletAt(Kelmont::KelRandom::Range(0.0f, TotalProbability()));
}

StaticWeapon::BulletItem StaticWeapon::GetBulletAt(float aDraw) const {
    float before = 0.0f;
    for (const BulletItem& item : bullets) {
        // Both ends count, so a draw on a shared border goes to the earlier item. With weights 1
        // and 3, a draw of 1 returns the first; 2.5 misses 0 to 1, then falls in 1 to 4 and
        // returns the second.
        if (before <= aDraw && aDraw <= before + item.probability) {
            return item;
        }
        before += item.probability;
    }
    return {};
}

void StaticWeapon::BulletItem::Describe(Platform::TypeBuilder<BulletItem>& aType) {
    aType.Name("StaticWeapon.BulletItem");
    aType.Field("bullet", &BulletItem::bullet).Serialized();
    aType.Field("probability", &BulletItem::probability).Serialized();
    // Separate from the gun's own damage field, which is registered under the same name in the
    // outer type.
    aType.Field("damage", &BulletItem::damage).Serialized();
}

void StaticWeapon::Describe(Platform::TypeBuilder<StaticWeapon>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("bullets", &StaticWeapon::bullets).Serialized();
    aType.Field("useShakeEffect", &StaticWeapon::useShakeEffect).Serialized();
    aType.Field("shakeEffect", &StaticWeapon::shakeEffect).Serialized();
    aType.Field("ammoKind", &StaticWeapon::ammoKind).Serialized();
    aType.Field("magazineCapacity", &StaticWeapon::magazineCapacity).Serialized();
    aType.Field("reloadTime", &StaticWeapon::reloadTime).Serialized();
    aType.Field("fireRate", &StaticWeapon::fireRate).Serialized();
    aType.Field("bulletsPerShot", &StaticWeapon::bulletsPerShot).Serialized();
    aType.Field("speed", &StaticWeapon::speed).Serialized();
    aType.Field("speedRandomness", &StaticWeapon::speedRandomness).Serialized();
    aType.Field("impulse", &StaticWeapon::impulse).Serialized();
    aType.Field("impulseRandomness", &StaticWeapon::impulseRandomness).Serialized();
    aType.Field("damage", &StaticWeapon::damage).Serialized();
    aType.Field("spreadRandomness", &StaticWeapon::spreadRandomness).Serialized();
}

} // namespace Vexmire
