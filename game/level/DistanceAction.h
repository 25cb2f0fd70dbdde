#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// An action the hero triggers from close by.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class DistanceAction : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<DistanceAction>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
