/*
 * Advances the effects and particles in play once per Execute, reading them from two node lists
 * that are fetched from KelEngine when the system is added and let go when it is removed. Outside
 * that span Execute and Cleanup do nothing. Cleanup ends play by returning effects to their pools,
 * removing their entities and killing the particles.
 */
#include "framework/effects/KelEffectSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "framework/effects/KelEffectNode.h"
#include "framework/effects/KelParticleNode.h"
#include "platform/core/Time.h"

PLATFORM_REGISTER_TYPE(Kelmont::KelEffectSystem)

namespace Kelmont {

void KelEffectSystem::AddedToEngine() {
    _effectNodes = KelEngine::GetNodes<KelEffectNode>();
    _particleNodes = KelEngine::GetNodes<KelParticleNode>();
}

void KelEffectSystem::RemovedFromEngine() {
    _effectNodes.reset();
    _particleNodes.reset();
}

void KelEffectSystem::Execute() { Execute(Platform::Time::DeltaTime(), Platform::Time::TimeScale()); }

void KelEffectSystem::Execute(float aDeltaTime, float aTimeScale) {
    if (!_effectNodes || !_particleNodes)
        return;
    // Runs backwards, so an effect that leaves the list during its own Process does not shift the
    // ones still to come: with three nodes, losing index 2 leaves 1 and 0 in place.
    for (int i = _effectNodes->Count() - 1; i >= 0; --i) {
        if (KelEffectNode* node = (*_effectNodes)[i]; node != nullptr && node->Effect != nullptr)
            node->Effect->Process(aDeltaTime, aTimeScale);
    }
    // Particles the effects just emitted are in the list already and run in this frame too.
    for (int i = _particleNodes->Count() - 1; i >= 0; --i) {
        if (KelParticleNode* node = (*_particleNodes)[i]; node != nullptr && node->Particle != nullptr) {
            node->Particle->Process(aDeltaTime, aTimeScale);
        }
    }
}

void KelEffectSystem::Cleanup() {
    if (!_effectNodes || !_particleNodes)
        return;
    for (int i = _effectNodes->Count() - 1; i >= 0; --i) {
        KelEffectNode* node = (*_effectNodes)[i];
        if (node == nullptr)
            continue;
        // Read before ReturnToPool, so the node is not touched after that call.
        KelEntity* entity = node->Entity;
        // The effect's state is left as it was: taken again, a Playing effect goes on from its clock.
        if (node->Effect != nullptr)
            node->Effect->ReturnToPool();
        if (entity != nullptr)
            KelEngine::RemoveEntity(*entity);
    }
    for (int i = _particleNodes->Count() - 1; i >= 0; --i) {
        if (KelParticleNode* node = (*_particleNodes)[i]; node != nullptr && node->Particle != nullptr)
            node->Particle->Kill();
    }
}

} // namespace Kelmont
