/*
 * Supplies the world position to aim at, taken from an optional point or the object itself.
 */
#include "game/player/aiming/AimTarget.h"

#include "framework/log/K.h"
#include "game/player/combat/Health.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

Platform::Vec3 AimTarget::Position() const {
    if (_hasAimPoint) {
        if (const Platform::Transform* point = aimPoint.Get())
            return point->Position();
    }
    return GetTransform().Position();
}

void AimTarget::OnWake() {
    // Read once at wake, so a point assigned later is not used. If the point is destroyed,
    // Position falls back to the object's own transform.
    _hasAimPoint = static_cast<bool>(aimPoint);
    if (!health)
        Kelmont::K::Warning("Health not assigned for " + GetSceneObject().GetName() + ".");
}

void AimTarget::Describe(Platform::TypeBuilder<AimTarget>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("aimPoint", &AimTarget::aimPoint).Serialized();
    aType.Field("health", &AimTarget::health).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::AimTarget)
