/*
 * Turns the explosion of the `Explosive` on the same object into a delayed volley of pooled
 * bullets. `OnWake` subscribes `ExplodedHandler` to the charge's event, the handler schedules
 * `Fire`, and `Fire` walks the serialized items, making fresh draws for each shot. An item that
 * yields no bullet is skipped and the rest still fly.
 */
#include "game/player/combat/BulletLauncher.h"

#include "framework/core/KelDelayed.h"
#include "framework/log/K.h"
#include "framework/pools/KelPool.h"
#include "framework/utils/KelAngle.h"
#include "framework/utils/KelRandom.h"
#include "game/core/data/StaticWeapon.h"
#include "game/player/combat/Bullet.h"
#include "game/player/combat/Explosive.h"
#include "platform/assets/Template.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::BulletLauncher)

namespace Vexmire {

void BulletLauncher::Item::Describe(Platform::TypeBuilder<Item>& aType) {
    aType.Name("BulletLauncher.Item");
    aType.Field("weaponPreset", &Item::weaponPreset).Serialized();
    aType.Field("particlesOffset", &Item::particlesOffset).Serialized();
    aType.Field("spawnOffset", &Item::spawnOffset).Serialized();
    aType.Field("angle", &Item::angle).Serialized();
}

void BulletLauncher::Describe(Platform::TypeBuilder<BulletLauncher>& aType) {
    aType.Base<Platform::SceneComponent>().Name("BulletLauncher");
    aType.Field("bullets", &BulletLauncher::bullets).Serialized();
}

void BulletLauncher::OnWake() {
    _explosive = GetComponent<Explosive>();
    if (_explosive == nullptr) {
        Kelmont::K::Warning("`" + GetSceneObject().GetName() + "` has no Explosive; it never fires.", "BulletLauncher", this);
        return;
    }
    // The lambda holds `this` raw, so the handler has to come off the event before the launcher
    // goes; the id is kept for `OnDestroyed` to do that.
    _explodedId = _explosive->EventExploded.Add([this](Explosive&) { ExplodedHandler(); });
}

void BulletLauncher::OnDestroyed() {
    // `_explosive` also tells whether `OnWake` subscribed: without a charge `_explodedId` names no
    // handler.
    if (_explosive != nullptr)
        _explosive->EventExploded.Remove(_explodedId);
    _explosive = nullptr;
}

void BulletLauncher::ExplodedHandler() {
    // The launcher may be gone when the call is due: it is held weakly.
    Platform::Ref<BulletLauncher> self(this);
    Kelmont::KelDelayed::Call(kDelay, [self] {
        if (BulletLauncher* launcher = self.Get())
            launcher->Fire();
    });
}

int BulletLauncher::Fire() {
    int fired = 0;
    const Platform::Vec3 origin = GetTransform().Position();
    for (const Item& item : bullets) {
        if (!item.weaponPreset) {
            Kelmont::K::Warning("`" + GetSceneObject().GetName() + "` has a shot without a weapon.", "BulletLauncher", this);
            continue;
        }
        const StaticWeapon& weapon = *item.weaponPreset;
        const Platform::Vec3 position = origin + item.spawnOffset;
        const StaticWeapon::BulletItem drawn = weapon.GetBullet();
        // The draws come before the bullet check, so an item whose weapon yields no bullet still
        // uses them up.
        const float speed = weapon.speed + Kelmont::KelRandom::Randomness(weapon.speedRandomness);
        const float impulse = weapon.impulse + Kelmont::KelRandom::Randomness(weapon.impulseRandomness);
        if (!drawn.bullet)
            continue;
        // The pool is found by the name of the bullet template's root object, so that name and the
        // pool's have to agree.
        auto* bullet = Kelmont::KelPool::Get<Bullet>(drawn.bullet->Root().GetName(), position);
        if (bullet == nullptr)
            continue;
        // Items hold degrees and the bullet takes radians: 90 becomes about 1.571.
        bullet->Execute({position.x, position.y}, item.angle * Kelmont::KelAngle::DegToRad, speed, drawn.damage, impulse);
        // Set at each launch, since a bullet taken from the pool may still have the offset of an
        // earlier shot.
        if (Platform::ParticleSystem* effect = bullet->particles.Get())
            effect->GetTransform().SetLocalPosition(item.particlesOffset);
        ++fired;
    }
    return fired;
}

} // namespace Vexmire
