#pragma once
#include "platform/camera2d/CameraExtension2D.h"

namespace Platform {

/// Looks ahead in the direction the targets move horizontally: once they move faster than
/// `speedThreshold`, the camera leads them by `lookAheadDistance` on that side (smoothly), and
/// keeps that side until they move the other way. Switching it off drops the lead.
class CameraForwardFocus2D : public CameraExtension2D {
public:
    float lookAheadDistance = 2.0f; // world units
    float speedThreshold = 0.5f;    // world units per second
    float smoothness = 0.5f;        // seconds; 0 snaps

    [[nodiscard]] float Lead() const { return _lead; }
    Vec2 AdjustTarget(float aDeltaTime, Vec2 aTargetPoint) override;
    void ResetExtension() override;
    void OnSwitchOff() override { ResetExtension(); }

    static void Describe(TypeBuilder<CameraForwardFocus2D>& aType);

private:
    Vec2 _lastTarget;
    bool _hasLast = false;
    float _side = 0.0f; // -1, 0 or 1
    float _lead = 0.0f;
};

} // namespace Platform
