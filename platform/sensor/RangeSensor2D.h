#pragma once
#include <vector>

#include "platform/core/HandlerList.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// Detects scene objects around its object: every `pulseInterval` seconds (scaled time) it
/// looks for colliders on `detectMask` within `range`, keeps those whose object lies within
/// `angle` of its facing (its object's +x, mirrored when the object's x scale is negative) and,
/// when `lineOfSightMask` is set, that no collider on that mask hides. The detected object is the
/// one carrying the collider's body (the collider's own object without a body); the sensor's own
/// object and its parents are never detected. Newly detected objects raise `EventDetected`, those
/// no longer detected `EventLostDetection` (also all at once when the sensor switches off).
/// Objects destroyed while detected leave the list without an event.
class RangeSensor2D : public SceneComponent {
public:
    float range = 5.0f;   // world units, >= 0
    float angle = 360.0f; // degrees, the whole field of view (0..360)
    LayerMask detectMask = LayerMask::Everything();
    LayerMask lineOfSightMask;   // layers that block sight; empty: no sight test
    bool detectTriggers = true;  // false: trigger colliders (another object's sensing areas) are not seen
    float pulseInterval = 0.25f; // seconds between scans; 0: every frame
    Vec2 offset;                 // scan centre relative to the object, world units

    HandlerList<SceneObject&, RangeSensor2D&> EventDetected;
    HandlerList<SceneObject&, RangeSensor2D&> EventLostDetection;

    /// Scans now (outside the pulse rhythm).
    void Pulse();
    /// In the order they were detected; destroyed ones already left out.
    [[nodiscard]] std::vector<SceneObject*> DetectedObjects() const;
    [[nodiscard]] bool IsDetected(const SceneObject& aObject) const;
    /// The detected object nearest to the scan centre, or null.
    [[nodiscard]] SceneObject* Nearest() const;
    /// The scan centre and facing direction now.
    [[nodiscard]] Vec2 Center() const;
    [[nodiscard]] Vec2 Forward() const;

    void OnFrame() override;
    void OnSwitchOff() override;

    static void Describe(TypeBuilder<RangeSensor2D>& aType);

private:
    [[nodiscard]] bool Sees(const SceneObject& aTarget, Vec2 aCenter, Vec2 aForward) const;
    [[nodiscard]] bool IsOwn(const SceneObject& aObject) const;

    std::vector<Ref<SceneObject>> _detected;
    float _sinceLastPulse = 0.0f;
    bool _pulsedOnce = false;
};

} // namespace Platform
