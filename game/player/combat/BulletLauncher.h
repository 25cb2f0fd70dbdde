#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

class Explosive;
class StaticWeapon;

/// A fan of shots fired when the charge beside it explodes: 0.1 s after its `Explosive` raises
/// `EventExploded`, each item takes a bullet of its weapon from the pools and launches it from its
/// own offset at its own angle.
class BulletLauncher : public Platform::SceneComponent {
public:
    static constexpr float kDelay = 0.1f; // seconds from the explosion to the shots

    /// One shot of the fan.
    struct Item {
        std::shared_ptr<StaticWeapon> weaponPreset; // the bullets, their damage, speed and push
        Platform::Vec3 particlesOffset;             // local position of the bullet's particles
        Platform::Vec3 spawnOffset;                 // from the launcher's position
        float angle = 0.0f;                         // degrees
        static void Describe(Platform::TypeBuilder<Item>& aType);
    };

    std::vector<Item> bullets;

    /// Fires every item now, in order (what the delayed call runs); returns how many bullets flew.
    int Fire();

    void OnWake() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<BulletLauncher>& aType);

private:
    void ExplodedHandler();

    Explosive* _explosive = nullptr;
    uint64_t _explodedId = 0;
};

} // namespace Vexmire
