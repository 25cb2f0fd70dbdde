#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// A place where the hero is created or respawns.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class SpawnPoint : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<SpawnPoint>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
