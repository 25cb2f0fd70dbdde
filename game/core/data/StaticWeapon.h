#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/data/ThingEnums.h"
#include "platform/assets/Asset.h"
#include "platform/assets/Template.h"
#include "platform/core/TypeInfo.h"

namespace Vexmire {

/// The gun of a turret, of the dragon boss and of the bullet launchers: a data asset.
class StaticWeapon : public Platform::Asset {
public:
    /// One bullet the gun may fire, with its weight among the others.
    struct BulletItem {
        std::shared_ptr<Platform::Template> bullet; // none in the empty item
        float probability = 0.0f;                   // weight, >= 0
        float damage = 0.0f;
        static void Describe(Platform::TypeBuilder<BulletItem>& aType);
    };

    std::vector<BulletItem> bullets;
    bool useShakeEffect = false;
    std::string shakeEffect; // camera shake preset name
    ConsumableKind ammoKind = ConsumableKind::None;
    int32_t magazineCapacity = 0;
    float reloadTime = 0.0f; // seconds
    float fireRate = 0.0f;
    int32_t bulletsPerShot = 0;
    float speed = 0.0f;
    float speedRandomness = 0.0f;
    float impulse = 0.0f;
    float impulseRandomness = 0.0f;
    float damage = 0.0f;
    float spreadRandomness = 0.0f;

    /// A bullet picked by weight: a draw between 0 and the sum of the weights (the shared random
    /// generator), then `GetBulletAt`.
    [[nodiscard]] BulletItem GetBullet() const;
    /// The first item whose span [a, a + probability] holds aDraw, a being the sum of the weights
    /// before it; the empty item (no bullet, 0, 0) without items or without a match.
    [[nodiscard]] BulletItem GetBulletAt(float aDraw) const;
    [[nodiscard]] float TotalProbability() const;

    static void Describe(Platform::TypeBuilder<StaticWeapon>& aType);
};

} // namespace Vexmire
