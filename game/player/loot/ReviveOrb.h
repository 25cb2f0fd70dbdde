#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The orb that carries a revive from the body to the spawn point.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class ReviveOrb : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<ReviveOrb>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
