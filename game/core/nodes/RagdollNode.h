/*
 * Exposes a ragdoll object alone; PlayerRagdollNode adds the component specific to the hero's
 * bodies.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/creatures/RagdollObject.h"

namespace Vexmire {

/// Ragdolls.
class RagdollNode : public Kelmont::KelNode<> {
public:
    Vexmire::RagdollObject* RagdollObject = nullptr;

    static constexpr auto Components() { return Kelmont::KelNodeFields(&RagdollNode::RagdollObject); }
};

} // namespace Vexmire
