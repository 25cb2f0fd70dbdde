#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Where a boss's health bar hangs.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class HealthBarAnchor : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<HealthBarAnchor>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
