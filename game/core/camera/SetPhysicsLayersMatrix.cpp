/*
 * Turns off 3D collisions within layer 2 by passing it as both halves of the pair; the setting
 * belongs to the engine, not the component.
 */
#include "game/core/camera/SetPhysicsLayersMatrix.h"

#include "platform/physics/PhysicsSettings3D.h"

namespace Vexmire {

void SetPhysicsLayersMatrix::OnWake() { Platform::PhysicsSettings3D::SetIgnoreLayerCollision(kIgnoredLayer, kIgnoredLayer, true); }

void SetPhysicsLayersMatrix::Describe(Platform::TypeBuilder<SetPhysicsLayersMatrix>& aType) {
    aType.Base<Platform::SceneComponent>().Name("SetPhysicsLayersMatrix");
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::SetPhysicsLayersMatrix)
