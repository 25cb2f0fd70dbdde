/*
 * Computes two offsets that a follow camera adds to its target point, one pulled by a cursor and
 * one leading horizontal movement. Each AdjustTarget derives a goal offset and closes part of the
 * gap from its stored offset through CameraSmoothing::Step, so the result depends on earlier calls
 * as well as on the current input.
 */
#include <algorithm>
#include <cmath>

#include "platform/camera2d/CameraForwardFocus2D.h"
#include "platform/camera2d/CameraPointerInfluence2D.h"
#include "platform/camera2d/Smoothing.h"

namespace Platform {

void CameraPointerInfluence2D::Describe(TypeBuilder<CameraPointerInfluence2D>& aType) {
    aType.Base<SceneComponent>().Name("CameraPointerInfluence2D");
    aType.Field("maxHorizontalInfluence", &CameraPointerInfluence2D::maxHorizontalInfluence).Serialized();
    aType.Field("maxVerticalInfluence", &CameraPointerInfluence2D::maxVerticalInfluence).Serialized();
    aType.Field("influenceSmoothness", &CameraPointerInfluence2D::influenceSmoothness).Serialized();
    aType.Field("screenSize", &CameraPointerInfluence2D::screenSize).Serialized();
}

Vec2 CameraPointerInfluence2D::AdjustTarget(float aDeltaTime, Vec2) {
    const float maxX = std::max(0.0f, maxHorizontalInfluence);
    const float maxY = std::max(0.0f, maxVerticalInfluence);
    // At least one pixel per axis, so a zero screen size cannot cause a division by zero.
    const Vec2 size(std::max(1.0f, screenSize.x), std::max(1.0f, screenSize.y));
    // -1 at the left or bottom edge, +1 at the other; a cursor off screen counts as at the edge.
    const float nx = std::clamp(_cursor.x / size.x * 2.0f - 1.0f, -1.0f, 1.0f);
    const float ny = std::clamp(_cursor.y / size.y * 2.0f - 1.0f, -1.0f, 1.0f);
    const float k = CameraSmoothing::Step(aDeltaTime, influenceSmoothness);
    // With a width of 1280, a cursor at x = 960 gives nx = 0.5, so a maximum of 2 pulls towards 1.
    // The outer clamp applies a lowered maximum at once instead of easing down to it.
    _influence.x = std::clamp(_influence.x + (nx * maxX - _influence.x) * k, -maxX, maxX);
    _influence.y = std::clamp(_influence.y + (ny * maxY - _influence.y) * k, -maxY, maxY);
    return _influence;
}

void CameraForwardFocus2D::Describe(TypeBuilder<CameraForwardFocus2D>& aType) {
    aType.Base<SceneComponent>().Name("CameraForwardFocus2D");
    aType.Field("lookAheadDistance", &CameraForwardFocus2D::lookAheadDistance).Serialized();
    aType.Field("speedThreshold", &CameraForwardFocus2D::speedThreshold).Serialized();
    aType.Field("smoothness", &CameraForwardFocus2D::smoothness).Serialized();
}

Vec2 CameraForwardFocus2D::AdjustTarget(float aDeltaTime, Vec2 aTargetPoint) {
    if (_hasLast && aDeltaTime > 0.0f) {
        const float speed = (aTargetPoint.x - _lastTarget.x) / aDeltaTime;
        // Moving 0.1 units in 0.1 seconds is a speed of 1, above the default 0.5. At or below the
        // threshold the old side stays, so stopping does not pull the lead back.
        if (std::abs(speed) > speedThreshold) {
            _side = speed > 0.0f ? 1.0f : -1.0f;
        }
    }
    _lastTarget = aTargetPoint;
    _hasLast = true;
    _lead += (_side * lookAheadDistance - _lead) * CameraSmoothing::Step(aDeltaTime, smoothness);
    return {_lead, 0.0f};
}

void CameraForwardFocus2D::ResetExtension() {
    // The next call then only records the point, so a jump across the reset is not read as speed.
    _hasLast = false;
    _side = 0.0f;
    _lead = 0.0f;
}

} // namespace Platform

PLATFORM_REGISTER_TYPE(Platform::CameraPointerInfluence2D)
PLATFORM_REGISTER_TYPE(Platform::CameraForwardFocus2D)
