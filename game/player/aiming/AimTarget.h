#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

class Health;

/// A thing the hero may aim at automatically, and the point to aim at (its `aimPoint`, else itself).
class AimTarget : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::Transform> aimPoint; // optional
    Platform::Ref<Vexmire::Health> health;

    /// The aim point's world position when set, else the own one.
    [[nodiscard]] Platform::Vec3 Position() const;
    [[nodiscard]] Platform::Transform& Transform() const { return GetTransform(); }

    /// Warns "Health not assigned for <name>." when `health` is missing.
    void OnWake() override;

    static void Describe(Platform::TypeBuilder<AimTarget>& aType);

private:
    bool _hasAimPoint = false;
};

} // namespace Vexmire
