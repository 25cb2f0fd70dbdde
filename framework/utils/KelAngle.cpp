/*
 * Wraps, blends and compares angles and turns 2D vectors, with both pivot rotations reduced to a
 * turn about the origin.
 */
#include "framework/utils/KelAngle.h"

#include <cmath>

#include "framework/utils/KelMath.h"

namespace Kelmont {

float KelAngle::Normalize(float aValue) {
    // The magnitude is wrapped and the sign put back at the end: -190 becomes 190, then -170, and
    // returns as 170.
    float a = std::fmod(std::fabs(aValue), 360.0f);
    if (a > 180.0f) {
        a -= 360.0f;
    }
    return aValue >= 0.0f ? a : -a;
}

float KelAngle::LerpDeg(float aLower, float aUpper, float aCoef) {
    // From 350 to 10 the gap is 340, so the upper angle becomes 370; halfway is 360, which
    // normalises to 0.
    if (std::fabs(aLower - aUpper) > 180.0f) {
        aUpper = aLower > aUpper ? aUpper + 360.0f : aUpper - 360.0f;
    }
    return Normalize(aLower + (aUpper - aLower) * aCoef);
}

float KelAngle::LimitDeg(float aDegrees, float aLimit) { return KelMath::Limit(aDegrees, aLimit); }

// Sine and cosine drop whole turns: 3.1 and -3.1 differ by 6.2, which comes out as about -0.083.
float KelAngle::Difference(float aA, float aB) { return std::atan2(std::sin(aA - aB), std::cos(aA - aB)); }

bool KelAngle::InArea(float aAngleRad, float aTargetRad, float aAreaDeg) {
    return std::fabs(Difference(aAngleRad, aTargetRad) * RadToDeg) <= aAreaDeg;
}

float KelAngle::BetweenRad(const Platform::Vec2& aA, const Platform::Vec2& aB) { return std::atan2(aB.y - aA.y, aB.x - aA.x); }

float KelAngle::BetweenRad(float aX, float aY) { return std::atan2(aY, aX); }

Platform::Vec2 KelAngle::Rotate(const Platform::Vec2& aVector, float aDegrees) {
    const float radians = aDegrees * DegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {aVector.x * c - aVector.y * s, aVector.x * s + aVector.y * c};
}

Platform::Vec2 KelAngle::RotateAroundDeg(const Platform::Vec2& aPoint, const Platform::Vec2& aPivot, float aDegrees) {
    // The pivot is moved to the origin for the turn and added back afterwards.
    return aPivot + Rotate(aPoint - aPivot, aDegrees);
}

Platform::Vec2 KelAngle::RotateAroundRad(const Platform::Vec2& aPoint, const Platform::Vec2& aPivot, float aRadians) {
    return RotateAroundDeg(aPoint, aPivot, aRadians * RadToDeg);
}

} // namespace Kelmont
