#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Damage sprites that follow a health.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class VisualState : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<VisualState>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
