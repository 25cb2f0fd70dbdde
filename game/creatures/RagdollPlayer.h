#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Marks a ragdoll as the hero's dead body, so the revive can clear it away.
class RagdollPlayer : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<RagdollPlayer>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
