/*
 * Consumes the hits that swings leave in receivers, walking the engine's node list once per
 * execution. For a pending hit the flag is cleared first, then the health, the bodies, the charge
 * and the presets are served in that order. The list is held from joining the engine to leaving
 * it, and without it execution does nothing.
 */
#include "game/player/combat/MeleeDamageSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "framework/utils/KelRandom.h"
#include "game/core/nodes/MeleeDamageNode.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/creatures/CreatureInput.h"
#include "game/player/combat/Explosive.h"
#include "game/player/combat/Health.h"
#include "game/player/combat/MeleeAttackReceiver.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

void MeleeDamageSystem::AddedToEngine() { _nodes = Kelmont::KelEngine::GetNodes<MeleeDamageNode>(); }

void MeleeDamageSystem::RemovedFromEngine() {
    if (_nodes)
        Kelmont::KelEngine::ReleaseNodes(*_nodes);
    _nodes.reset();
}

namespace {

void PushBody(Platform::Body2D& aBody, const MeleeAttackReceiver& aReceiver) {
    // Multiplying by the body's own mass cancels it out of the acceleration: an impulse of 30 on a
    // mass of 2 gives a force of 60 and a linear acceleration of 30. With a custom mass of 1 the
    // force is 30 and the same body accelerates at 15.
    const float mass = aReceiver.isCustomMass ? aReceiver.mass : aBody.Mass();
    aBody.AddForceAtPosition(aReceiver.Impulse * mass, aReceiver.ImpactPoint, Platform::ForceMode2D::Force);
}

} // namespace

void MeleeDamageSystem::Execute() {
    if (!_nodes)
        return;
    _nodes->Walk([](MeleeDamageNode& aNode) {
        MeleeAttackReceiver& receiver = *aNode.Receiver;
        if (!receiver.HasHit)
            return;
        Health& health = *aNode.Health;
        // Cleared before the hit is worked through, so one stored hit counts once.
        receiver.HasHit = false;
        health.SetValue(health.Value() - receiver.Damage);
        if (health.Value() <= 0.0f && health.kind == GameObjectKind::Creature)
            health.IsKilledFromMelee = true;
        health.Impulse = receiver.Impulse;
        health.ImpactPoint = receiver.ImpactPoint;
        health.MeleeHitTime = static_cast<float>(Platform::Time::SinceStart());

        Platform::SceneObject& object = health.GetSceneObject();
        auto* own = object.GetComponent<Platform::Body2DComponent>();
        if (own != nullptr) {
            Platform::Body2D& body = own->Body();
            if (auto* creature = object.GetComponent<CreatureInput>()) {
                // Stopped before the push, so the blow's force acts on a creature at rest.
                body.SetVelocity({0.0f, 0.0f});
                creature->isStunned = true;
                creature->stunnedTime = kStunTime;
            }
            PushBody(body, receiver);
        } else {
            // Each of these bodies gets its full force, not a share of one.
            for (Platform::Body2DComponent* child : object.GetComponentsInChildren<Platform::Body2DComponent>())
                PushBody(child->Body(), receiver);
        }

        // A charge whose fuse is already on is left alone, so later blows do not turn it towards a
        // new point.
        if (auto* charge = object.GetComponent<Explosive>(); charge != nullptr && !charge->IsFuse && charge->fuseFromDamage)
            charge->FuseTowards(receiver.ImpactPoint);

        const Platform::Vec3 point(receiver.ImpactPoint.x, receiver.ImpactPoint.y, 0.0f);
        if (auto* sounds = object.GetComponent<SoundPreset>())
            sounds->MakeSound(receiver.MeleeSound, point);
        if (auto* effects = object.GetComponent<EffectPreset>())
            effects->MakeEffect(receiver.MeleeEffect, point, Kelmont::KelRandom::Range(-180.0f, 180.0f));
    });
}

} // namespace Vexmire
