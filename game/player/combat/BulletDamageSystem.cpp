/*
 * Walks the live bullets once a frame and acts on the hit records their collision callbacks left
 * behind, so damage is applied here and not inside the physics callback. `Execute` ages a bullet
 * and passes a living one to `GrenadeStep` or `ShotStep`; both call `Kill` once the bullet is
 * done, after which it is only aged until it returns to its pool. The node lists are fetched when
 * the system joins the engine and released when it leaves, and without the bullet list `Execute`
 * does nothing.
 */
#include "game/player/combat/BulletDamageSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/effects/KelEffectEngine.h"
#include "framework/log/K.h"
#include "framework/utils/KelAngle.h"
#include <sstream>

#include "game/core/nodes/BulletNode.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/CreatureVision.h"
#include "game/player/combat/Bullet.h"
#include "game/player/combat/BulletImpulse.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Health.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void BulletDamageSystem::AddedToEngine() {
    _bullets = Kelmont::KelEngine::GetNodes<BulletNode>();
    _players = Kelmont::KelEngine::GetNodes<PlayerNode>();
}

void BulletDamageSystem::RemovedFromEngine() {
    if (_bullets)
        Kelmont::KelEngine::ReleaseNodes(*_bullets);
    if (_players)
        Kelmont::KelEngine::ReleaseNodes(*_players);
    _bullets.reset();
    _players.reset();
}

void BulletDamageSystem::Execute() {
    if (!_bullets)
        return;
    const float dt = Platform::Time::DeltaTime();
    _bullets->Walk([this, dt](BulletNode& aNode) {
        Bullet& bullet = *aNode.Bullet;
        const bool alive = bullet.Alive;
        bullet.LifeTime -= dt;
        if (alive) {
            if (bullet.grenade)
                GrenadeStep(bullet);
            else
                ShotStep(bullet);
        } else if (bullet.LifeTime <= 0.0f) {
            // Returning the bullet takes its entity out of the engine during the walk, so nothing
            // may touch the bullet or its node after this.
            bullet.ReturnToPool();
        }
    });
}

void BulletDamageSystem::GrenadeStep(Bullet& aBullet) {
    if (aBullet.LifeTime > 0.0f && !aBullet.HasCollision())
        return;
    if (Explosive* charge = aBullet.Explosive())
        charge->FuseDelay = 0.0f;
    aBullet.Kill();
}

namespace {

std::string Number(float aValue) {
    std::ostringstream text;
    text << aValue;
    return text.str();
}

} // namespace

void BulletDamageSystem::ShotStep(Bullet& aBullet) {
    // The hit is tested before the age, so a bullet that hits on its last frame still does its
    // damage; one that merely expires leaves no sound or effect.
    if (!aBullet.HasCollision()) {
        if (aBullet.LifeTime <= 0.0f)
            aBullet.Kill();
        return;
    }
    Platform::SceneObject* target = aBullet.Target();
    Health* health = target != nullptr ? target->GetComponent<Health>() : nullptr;
    // `isImmortal` blocks damage, while `Immortal`, set below, is a separate flag for a killed
    // target that awaits its push. Such a target therefore still takes later hits.
    if (health != nullptr && !health->isImmortal) {
        Explosive* charge = target->GetComponent<Explosive>();
        // Tested before the headshot, so a headshot on such a charge lights it without setting
        // `Health::Headshot`.
        if (charge != nullptr && charge->explodeFromBullet) {
            health->SetValue(0.0f);
            charge->IsFuse = true;
        } else if (aBullet.Headshot) {
            health->Headshot = true;
            health->SetValue(0.0f);
        } else {
            // Can go below 0: 30 health and 50 damage pass -20, so the kill test below has to be
            // `<= 0`.
            health->SetValue(health->Value() - aBullet.Damage);
        }
        Kelmont::K::Verbose("`" + target->GetName() + "` is hit by `" + aBullet.GetSceneObject().GetName() +
                                "`: " + Number(health->Value()) + " left",
                            "BulletDamageSystem", target);
        if (auto* impulse = target->GetComponent<BulletImpulse>()) {
            // Filled on lethal and other hits alike, but armed only at 0 health or less. A further
            // hit overwrites the values and restarts the delay.
            impulse->ImpactForce = aBullet.ImpactForce;
            impulse->ImpactPoint = aBullet.ImpactPoint;
            impulse->ImpactNormal = aBullet.ImpactNormal;
            impulse->StartPoint = aBullet.StartPoint();
            impulse->Direction = aBullet.Direction;
            impulse->ImpulseForce = aBullet.ImpulseForce;
            impulse->ImpulseDelay = kImpulseDelay;
            if (health->Value() <= 0.0f) {
                health->Immortal = true;
                impulse->ActivateImpulse = true;
            }
        }
        if (health->kind == GameObjectKind::Creature) {
            auto* vision = target->GetComponent<CreatureVision>();
            PlayerNode* hero = _players ? _players->FirstOrNull() : nullptr;
            if (vision != nullptr && hero != nullptr)
                vision->RaiseAlert(*hero->Entity, false); // it turns to the hero, who is not in its sight
        }
    }
    // Reached with a null or immortal target too: the impact still gets its effect.
    const Platform::Vec3 point(aBullet.ImpactPoint.x, aBullet.ImpactPoint.y, 0.0f);
    // Half a turn from the normal's angle, so the effect faces against the normal: 90 degrees
    // becomes -90.
    const float angle = Kelmont::KelAngle::BetweenDeg(aBullet.ImpactNormal) - 180.0f;
    auto* sounds = target != nullptr ? target->GetComponent<SoundPreset>() : nullptr;
    auto* effects = target != nullptr ? target->GetComponent<EffectPreset>() : nullptr;
    if (sounds != nullptr)
        sounds->MakeSound(SoundId::ImpactBullet, point);
    if (effects != nullptr)
        effects->MakeEffect(EffectId::ImpactBullet, point, angle);
    else
        Kelmont::KelEffectEngine::GetEffect(kGroundHitEffect, point, angle);
    aBullet.Kill();
}

} // namespace Vexmire
