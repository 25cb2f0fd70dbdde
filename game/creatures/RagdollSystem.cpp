/*
 * Counts down the life of each ragdoll whose autoHide is set, then starts its fade and removes its
 * entity from the engine. The node list is fetched on joining the engine, walked once per Execute
 * and released on leaving. Cleanup empties the shared pool.
 */
#include "game/creatures/RagdollSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/inject/DI.h"
#include "game/core/nodes/RagdollNode.h"
#include "game/creatures/RagdollObject.h"
#include "game/creatures/RagdollPool.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace Vexmire {

// Asks for the same stream as SpawnRagdollSystem, so both systems draw from one random sequence.
Platform::Random* RagdollSystem::RandomStream() const { return &Platform::Random::Stream(RagdollObject::kRandomStream); }

void RagdollSystem::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(this);
    _ragdollNodes = Kelmont::KelEngine::GetNodes<RagdollNode>();
}

void RagdollSystem::RemovedFromEngine() {
    if (_ragdollNodes)
        Kelmont::KelEngine::ReleaseNodes(*_ragdollNodes);
    _ragdollNodes.reset();
}

void RagdollSystem::Execute() {
    if (!_ragdollNodes)
        return;
    const float dt = Platform::Time::DeltaTime();
    _ragdollNodes->Walk([dt](RagdollNode& aNode) {
        RagdollObject& ragdoll = *aNode.RagdollObject;
        if (!ragdoll.autoHide)
            return;
        ragdoll.LifeTime -= dt;
        // A ragdoll with 0.01 s left and a frame of 0.016 s reaches -0.006 and expires now. The
        // IsDisabled test keeps Disable from being called on one already switched off.
        if (ragdoll.LifeTime > 0.0f || ragdoll.IsDisabled)
            return;
        ragdoll.Disable(true);
        if (Kelmont::KelEntity* entity = ragdoll.Entity())
            Kelmont::KelEngine::RemoveEntity(*entity);
    });
}

void RagdollSystem::Cleanup() {
    if (RagdollPool != nullptr)
        RagdollPool->Clear();
}

void RagdollSystem::Describe(Platform::TypeBuilder<RagdollSystem>& aType) {
    aType.Field("RagdollPool", &RagdollSystem::RagdollPool).Inject();
}

} // namespace Vexmire
