#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Hit points of the hero, a creature, a breakable object or a bullet.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class Health : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<Health>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
