/*
 * Keeps the gauge's level in the pivot's own x scale instead of a field, so a read returns
 * whatever the transform holds at that moment.
 */
#include "game/creatures/TurretAimLight.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

float TurretAimLight::Value() const {
    const Platform::Transform* pivot = lightPivot.Get();
    return pivot != nullptr ? pivot->LocalScale().x : 0.0f;
}

TurretAimLight& TurretAimLight::SetValue(float aValue) {
    // Without a pivot the value is dropped, not remembered for later.
    if (Platform::Transform* pivot = lightPivot.Get()) {
        const Platform::Vec3 scale = pivot->LocalScale();
        pivot->SetLocalScale({aValue, scale.y, scale.z});
    }
    return *this;
}

TurretAimLight& TurretAimLight::SetIsVisible(bool aValue) {
    // Stored even without a pivot, so IsVisible() gives the last request.
    _isVisible = aValue;
    if (Platform::Transform* pivot = lightPivot.Get())
        pivot->GetSceneObject().SetActive(aValue);
    return *this;
}

void TurretAimLight::Describe(Platform::TypeBuilder<TurretAimLight>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("lightPivot", &TurretAimLight::lightPivot).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::TurretAimLight)
