/*
 * Joins a ragdoll to its RagdollPlayer component, which sets this node apart from RagdollNode,
 * where the RagdollObject stands alone.
 */
#pragma once
#include "framework/core/KelNode.h"
#include "game/creatures/RagdollObject.h"
#include "game/creatures/RagdollPlayer.h"

namespace Vexmire {

/// The hero's dead bodies.
class PlayerRagdollNode : public Kelmont::KelNode<> {
public:
    Vexmire::RagdollObject* RagdollObject = nullptr;
    Vexmire::RagdollPlayer* RagdollPlayer = nullptr;

    static constexpr auto Components() {
        return Kelmont::KelNodeFields(&PlayerRagdollNode::RagdollObject, &PlayerRagdollNode::RagdollPlayer);
    }
};

} // namespace Vexmire
