#pragma once
#include "platform/core/Vec2.h"

namespace Kelmont {

/// Angles in degrees unless a name says Rad; directions from +x, positive counter-clockwise.
struct KelAngle {
    static constexpr float RadToDeg = 57.29578f;
    static constexpr float DegToRad = 0.017453292f;

    /// Into (-180, 180] for aValue >= 0 and into [-180, 180) for aValue < 0: 180 stays 180,
    /// -180 stays -180, 540 gives 180, 190 gives -170.
    [[nodiscard]] static float Normalize(float aValue);
    [[nodiscard]] static float InvertDeg(float aValue) { return Normalize(aValue) + 180.0f; }
    /// One step into the positive range, no remainder: -90 gives 270, -450 gives -90.
    [[nodiscard]] static constexpr float AbsDeg(float aValue) { return aValue < 0.0f ? aValue + 360.0f : aValue; }
    /// Interpolation along the shorter arc, normalised. The two angles are expected within one
    /// turn of each other: only one correction of 360 is made.
    [[nodiscard]] static float LerpDeg(float aLower, float aUpper, float aCoef);
    [[nodiscard]] static float LimitDeg(float aDegrees, float aLimit);

    /// The signed difference of two angles in radians, in [-pi, pi].
    [[nodiscard]] static float Difference(float aA, float aB);
    /// Whether aAngleRad lies within aAreaDeg degrees of aTargetRad.
    [[nodiscard]] static bool InArea(float aAngleRad, float aTargetRad, float aAreaDeg);

    /// The direction from aA to aB, in radians.
    [[nodiscard]] static float BetweenRad(const Platform::Vec2& aA, const Platform::Vec2& aB);
    [[nodiscard]] static float BetweenRad(float aX, float aY);
    [[nodiscard]] static float BetweenRad(const Platform::Vec2& aPoint) { return BetweenRad(aPoint.x, aPoint.y); }
    [[nodiscard]] static float BetweenDeg(const Platform::Vec2& aA, const Platform::Vec2& aB) { return BetweenRad(aA, aB) * RadToDeg; }
    [[nodiscard]] static float BetweenDeg(float aX, float aY) { return BetweenRad(aX, aY) * RadToDeg; }
    [[nodiscard]] static float BetweenDeg(const Platform::Vec2& aPoint) { return BetweenRad(aPoint) * RadToDeg; }

    /// aVector turned counter-clockwise.
    [[nodiscard]] static Platform::Vec2 Rotate(const Platform::Vec2& aVector, float aDegrees);
    [[nodiscard]] static Platform::Vec2 RotateAroundDeg(const Platform::Vec2& aPoint, const Platform::Vec2& aPivot, float aDegrees);
    [[nodiscard]] static Platform::Vec2 RotateAroundRad(const Platform::Vec2& aPoint, const Platform::Vec2& aPivot, float aRadians);
};

} // namespace Kelmont
