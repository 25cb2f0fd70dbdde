#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Lets a pick-up be pulled by a magnet.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class Magnetable : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<Magnetable>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
