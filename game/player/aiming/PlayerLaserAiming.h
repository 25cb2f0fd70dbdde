#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The hero's laser sight.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class PlayerLaserAiming : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<PlayerLaserAiming>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
