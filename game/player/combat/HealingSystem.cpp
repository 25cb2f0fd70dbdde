/*
 * Regenerates hurt things in single steps separated by quiet time. Execute compares each node's
 * Health with the LastHealth kept in its Healing, so both the change detection and the countdown
 * live in the component and the system itself holds only the node list.
 */
#include "game/player/combat/HealingSystem.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNodeList.h"
#include "framework/utils/KelMath.h"
#include "game/core/nodes/HealingNode.h"
#include "platform/core/Time.h"

namespace Vexmire {

void HealingSystem::AddedToEngine() { _nodes = Kelmont::KelEngine::GetNodes<HealingNode>(); }

void HealingSystem::RemovedFromEngine() {
    if (_nodes)
        Kelmont::KelEngine::ReleaseNodes(*_nodes);
    _nodes.reset();
}

void HealingSystem::Execute() {
    if (!_nodes)
        return;
    const float dt = Platform::Time::DeltaTime();
    _nodes->Walk([dt](HealingNode& aNode) {
        Health& health = *aNode.Health;
        Healing& healing = *aNode.Healing;
        if (!(health.Value() < health.Total()))
            return;
        // LastHealth starts at -1, so a thing hurt for the first time normally lands here and
        // waits the full delay.
        if (!Kelmont::KelMath::Equal(health.Value(), healing.LastHealth)) {
            healing.LastHealth = health.Value();
            healing.HealDelay = healing.healDelay;
            return;
        }
        healing.HealDelay -= dt;
        if (healing.HealDelay > 0.0f)
            return;
        healing.HealDelay = healing.healDelay;
        const float healed = health.Value() + healing.healPerSec * healing.healInterval;
        // The clamp keeps the last step from overshooting: 4.9 of 5 plus a step of 0.4 gives 5.3,
        // stored as 5.
        health.SetValue(Kelmont::KelMath::TrimToRange(healed, 0.0f, health.Total()));
        const Platform::Vec3 position = aNode.Entity->Position();
        aNode.SoundPreset->MakeSound(SoundId::HealOnce, position);
        aNode.EffectPreset->MakeEffect(EffectId::HealOnce, position, 0.0f);
    });
}

} // namespace Vexmire
