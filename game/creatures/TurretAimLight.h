#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// The turret's magazine gauge: a light whose pivot is scaled along x by the share of rounds left.
class TurretAimLight : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::Transform> lightPivot;

    /// The pivot's local x scale (0 without a pivot).
    [[nodiscard]] float Value() const;
    /// Sets the pivot's local x scale, keeping y and z.
    TurretAimLight& SetValue(float aValue);
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    /// Also switches the pivot's object on or off.
    TurretAimLight& SetIsVisible(bool aValue);

    static void Describe(Platform::TypeBuilder<TurretAimLight>& aType);

private:
    bool _isVisible = false;
};

} // namespace Vexmire
