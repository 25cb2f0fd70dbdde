#pragma once
#include <vector>

#include "framework/core/KelEvent.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

class AimTarget;

/// A trigger around the hero that keeps the aim targets inside it, in order of entry.
class PlayerAimSensor : public Platform::SceneComponent, public Platform::ContactHandler2D {
public:
    Kelmont::KelEvent<AimTarget*> EventLostTarget; // a target left the sensor
    Platform::LayerMask aimingMask;                // layers whose targets count

    [[nodiscard]] const std::vector<Platform::Ref<AimTarget>>& Targets() const { return _targets; }
    /// The targets still alive, in order of entry (the list forgets destroyed ones).
    [[nodiscard]] std::vector<AimTarget*> LiveTargets();

    /// A collider on a masked layer with an `AimTarget` joins the list.
    void Enter(Platform::SceneObject& aObject);
    /// Its first occurrence leaves the list and `EventLostTarget` is raised.
    void Exit(Platform::SceneObject& aObject);

    void OnTriggerEnter2D(Platform::Collider2D& aOther) override;
    void OnTriggerExit2D(Platform::Collider2D& aOther) override;

    static void Describe(Platform::TypeBuilder<PlayerAimSensor>& aType);

private:
    AimTarget* TargetOf(Platform::SceneObject& aObject) const;

    std::vector<Platform::Ref<AimTarget>> _targets;
};

} // namespace Vexmire
