#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Replaces a dead body with a pooled ragdoll.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class RagdollSpawner : public Platform::SceneComponent {
public:
    bool IsSpawned = false; // a ragdoll was spawned for this thing

    /// The thing may spawn a ragdoll again.
    void Reset() { IsSpawned = false; }

    static void Describe(Platform::TypeBuilder<RagdollSpawner>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
