/*
 * Pairs a health with a ragdoll spawner, so code reacting to a death finds the means to replace
 * the body.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/creatures/RagdollSpawner.h"
#include "game/player/combat/Health.h"

namespace Vexmire {

/// Healths whose bodies turn into ragdolls.
class SpawnRagdollNode : public Kelmont::KelNode<> {
public:
    Vexmire::Health* Health = nullptr;
    Vexmire::RagdollSpawner* RagdollSpawner = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&SpawnRagdollNode::Health, &SpawnRagdollNode::RagdollSpawner); }
};

} // namespace Vexmire
