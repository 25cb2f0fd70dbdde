/*
 * Plays a dust effect once per wheel turn by watching each wheel body's angle every frame. The two
 * angle limits and the allowSpawn flag form a latch: the far side arms it, the upright side fires
 * and clears it.
 */
#include "game/level/WheelDustController.h"

#include <cmath>

#include "framework/effects/KelEffectSpawner.h"
#include "framework/utils/KelAngle.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void WheelDustController::WheelItem::Describe(Platform::TypeBuilder<WheelItem>& aType) {
    aType.Name("WheelDustController.WheelItem");
    aType.Field("body", &WheelItem::body).Serialized();
    aType.Field("effectName", &WheelItem::effectName).Serialized();
    aType.Field("allowSpawn", &WheelItem::allowSpawn).Serialized();
    aType.Field("lowerAngle", &WheelItem::lowerAngle).Serialized();
    aType.Field("upperAngle", &WheelItem::upperAngle).Serialized();
}

void WheelDustController::OnWake() { _effects = GetComponent<Kelmont::KelEffectSpawner>(); }

void WheelDustController::OnFrame() {
    for (WheelItem& wheel : wheels) {
        Platform::Body2DComponent* body = wheel.body.Get();
        // A wheel without a live body is skipped and keeps its armed state.
        if (body == nullptr || body->TryBody() == nullptr)
            continue;
        // The absolute value makes both turning directions alike: -172 counts as 172.
        const float angle = std::fabs(Kelmont::KelAngle::Normalize(body->TryBody()->Rotation()));
        // With limits 10 and 170, 175 arms, 90 changes nothing, 8 plays and 5 stays silent, so
        // wobbling near upright gives one puff.
        if (angle > wheel.upperAngle) {
            wheel.allowSpawn = true;
        } else if (angle < wheel.lowerAngle && wheel.allowSpawn) {
            if (Kelmont::KelEffectSpawner* effects = _effects.Get())
                (void)effects->Play(wheel.effectName);
            wheel.allowSpawn = false;
        }
    }
}

void WheelDustController::Describe(Platform::TypeBuilder<WheelDustController>& aType) {
    aType.Base<Platform::SceneComponent>().Name("WheelDustController");
    aType.Field("wheels", &WheelDustController::wheels).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::WheelDustController)
