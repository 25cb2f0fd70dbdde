/*
 * Burns down the fuses and deals the damage of the blasts. For each charge `Execute` first runs
 * the fuse, which at its end sets the health to 0, and then explodes a fused charge whose health
 * is 0 or below, so a burnt-out fuse and a deadly hit take the same path. After `Explode` it arms
 * the push through the charge's own fields. Chain reactions go through the fuses and health of
 * other charges, which explode in their own turn, not through nested calls.
 */
#include "game/player/combat/ExplosiveDamageSystem.h"

#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/log/K.h"
#include "game/core/nodes/ExplosiveNode.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/HapticPreset.h"
#include "game/core/sound/InstantSound.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/ObjectPart.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Health.h"
#include "game/progress/AchievementsService.h"
#include "game/progress/ChallengesService.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

void ExplosiveDamageSystem::AddedToEngine() {
    _nodes = Kelmont::KelEngine::GetNodes<ExplosiveNode>();
    _addedId = _nodes->EventNodeAdded.Add([](ExplosiveNode* aNode) {
        if (aNode != nullptr && aNode->Explosive->fuseOnAwake)
            aNode->Explosive->ActivateFuse();
    });
}

void ExplosiveDamageSystem::RemovedFromEngine() {
    if (_nodes) {
        // The handler comes off while the list is still held, before it is released to the engine.
        _nodes->EventNodeAdded.Remove(_addedId);
        Kelmont::KelEngine::ReleaseNodes(*_nodes);
    }
    _nodes.reset();
}

void ExplosiveDamageSystem::Initialize() {
    Service* service = Kelmont::KelEngine::Get<Service>();
    _achievements = service != nullptr ? service->Get<AchievementsService>() : nullptr;
    _challenges = service != nullptr ? service->Get<ChallengesService>() : nullptr;
}

void ExplosiveDamageSystem::Cleanup() {
    if (!_nodes)
        return;
    // Removing an entity changes the node list, so the entities are copied out before the first
    // one is removed.
    std::vector<Kelmont::KelEntity*> entities;
    _nodes->Walk([&entities](ExplosiveNode& aNode) { entities.push_back(aNode.Entity); });
    for (Kelmont::KelEntity* entity : entities)
        Kelmont::KelEngine::RemoveEntity(*entity);
}

void ExplosiveDamageSystem::Execute() {
    if (!_nodes)
        return;
    const float dt = Platform::Time::DeltaTime();
    _nodes->Walk([this, dt](ExplosiveNode& aNode) {
        Explosive& charge = *aNode.Explosive;
        Health& health = *aNode.Health;
        // A spent charge is passed over completely, its fuse and indicator included, until `Reset`
        // clears the flag.
        if (charge.IsSpent)
            return;
        if (charge.IsFuse) {
            charge.FuseDelay -= dt;
            if (charge.FuseDelay <= 0.0f)
                health.SetValue(0.0f);
            if (charge.animateFuseRadius) {
                // The curve is read at the burnt share of the fuse: with `fuseTime` 2 and 1.5 s
                // left that is 1 - 0.75 = 0.25. The last step can overshoot a little, as -0.02 s
                // left gives 1.01. The result drives both scale and colour; 0.5 with a radius of 2
                // gives a scale of 1.
                const float c = charge.fuseRadiusCurve.Evaluate(1.0f - charge.FuseDelay / charge.fuseTime);
                if (Platform::Transform* indicator = charge.radiusObject.Get())
                    indicator->SetLocalScale({c * charge.radius, c * charge.radius, 0.0f});
                if (Platform::SpriteRenderer* sprite = charge.sprite.Get())
                    sprite->SetColor(Platform::Color::Lerp(charge.startColor, charge.endColor, c));
            }
        }
        // Fuse and 0 health both still hold while the push is pending; `ActivateImpulse` is what
        // stops a second explosion in those steps.
        if (charge.IsFuse && health.Value() <= 0.0f && !charge.ActivateImpulse) {
            Explode(aNode);
            charge.ImpulseDelay = kImpulseDelay;
            charge.ActivateImpulse = true;
            // Keeps `EliminateSystem` from taking the charge out at 0 health before its push.
            health.Immortal = true;
        }
    });
}

int ExplosiveDamageSystem::Explode(ExplosiveNode& aNode) {
    Explosive& charge = *aNode.Explosive;
    // A hit can set the charge off early, with the activation sound still playing. The reference
    // is dropped too, so the charge starts its next fuse without an old sound.
    if (InstantSound* fuse = charge.FuseSound.Get())
        fuse->Stop();
    charge.FuseSound.Reset();
    const Platform::Vec3 p = aNode.Entity->Position();
    // Only the first `count` entries of `_hits` belong to this blast.
    const int count = Platform::Physics2D::OverlapCircle({p.x, p.y}, charge.radius, charge.damageMask, _hits);
    int kills = 0;
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject* object = Platform::Physics2D::ObjectOf(_hits[static_cast<size_t>(i)]);
        if (object == nullptr)
            continue;
        Explosive* other = object->GetComponent<Explosive>();
        // An unlit charge that accepts it is fused instead of damaged. One already burning falls
        // through and takes damage like other things, which can bring its explosion forward.
        if (other != nullptr && !other->IsFuse && other->fuseFromDamage) {
            other->FuseTowards({p.x, p.y});
            continue;
        }
        // A part passes the damage to its owner's health, and the part's own `Health` is used only
        // when it has no owner. Each part found is a hit of its own: three parts of one owner in
        // range mean three damage draws.
        if (const auto* part = object->GetComponent<ObjectPart>()) {
            if (Health* owner = part->Health(); owner != nullptr) {
                if (!owner->isImmortal) {
                    owner->SetValue(owner->Value() - charge.Damage());
                    owner->IsKilledFromExplosion = owner->Value() <= 0.0f;
                }
                continue;
            }
        }
        Health* health = object->GetComponent<Health>();
        if (health == nullptr || health->isImmortal)
            continue;
        health->SetValue(health->Value() - charge.Damage());
        // Assigned anew at each hit, so a survivor ends up with false. `EliminateSystem` reads the
        // flag when it reports the death.
        health->IsKilledFromExplosion = health->Value() <= 0.0f;
        // Counts creatures hit on their own `Health`; a death through an `ObjectPart` sets the
        // flag above but does not add to `kills`.
        if (health->Value() <= 0.0f && health->kind == GameObjectKind::Creature) {
            if (_achievements != nullptr)
                _achievements->Track(StatId::BlowupEnemy, 1.0f);
            ++kills;
        }
    }
    Kelmont::K::Verbose("`" + aNode.Entity->GetName() + "` explodes: " + std::to_string(count) + " in its radius, " +
                            std::to_string(kills) + " creatures killed",
                        "ExplosiveDamageSystem", aNode.Entity);
    // Sent once per blast with the whole number, so three creatures arrive as a single 3 and not
    // as three ones.
    if (kills > 0 && _challenges != nullptr)
        _challenges->Track(ChallengeStatId::BlowUpEnemiesAtOnce, Platform::Vec3(), -90.0f, static_cast<float>(kills));
    // Sound, effect and haptic are independent: an id of None or a missing preset leaves out just
    // that one.
    if (charge.explosionSoundId != SoundId::None) {
        if (auto* sounds = aNode.Entity->Get<SoundPreset>())
            sounds->MakeSound(charge.explosionSoundId, p);
    }
    if (charge.explosionEffectId != EffectId::None) {
        if (auto* effects = aNode.Entity->Get<EffectPreset>())
            effects->MakeEffect(charge.explosionEffectId, p, 0.0f);
    }
    if (charge.explosionHapticId != HapticId::None) {
        if (auto* haptics = aNode.Entity->Get<HapticPreset>())
            haptics->MakeHaptic(charge.explosionHapticId);
    }
    return kills;
}

} // namespace Vexmire
