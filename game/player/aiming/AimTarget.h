#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// A thing the hero may aim at automatically.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class AimTarget : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<AimTarget>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
