#pragma once
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

/// A component beside a `CameraFollow2D` that shifts where the camera looks. The follow camera
/// asks every switched-on extension of its object, in component order, each `Move`.
class CameraExtension2D : public SceneComponent {
public:
    /// The offset (world units) to add to the point the targets give, for a move of aDeltaTime
    /// seconds towards aTargetPoint.
    virtual Vec2 AdjustTarget(float aDeltaTime, Vec2 aTargetPoint) = 0;
    /// Forget any smoothed state (the camera was reset).
    virtual void ResetExtension() {}
};

} // namespace Platform
