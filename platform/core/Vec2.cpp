/*
 * Computes the Vec2 operations that need square roots, trigonometry or the smoothing helper; the
 * simple arithmetic stays constexpr in the header. Angles cross the interface in degrees and are
 * converted to radians only around the cmath calls.
 */
#include "platform/core/Vec2.h"

#include "platform/core/VectorSmoothDamp.h"

namespace Platform {

Vec2 Vec2::Normalized() const {
    const float length = Length();
    return length > 1e-5f ? *this / length : Zero();
}

Vec2 Vec2::Rotated(float aDegrees) const {
    const float radians = aDegrees * Math::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
}

float Vec2::Distance(const Vec2& aA, const Vec2& aB) { return (aB - aA).Length(); }

float Vec2::Angle(const Vec2& aFrom, const Vec2& aTo) {
    const float denominator = std::sqrt(aFrom.SqrLength() * aTo.SqrLength());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the ratio just past 1 for parallel vectors, where acos would return NaN,
    // hence the clamp.
    return std::acos(Math::Clamp(Dot(aFrom, aTo) / denominator, -1.0f, 1.0f)) * Math::Rad2Deg;
}

float Vec2::SignedAngle(const Vec2& aFrom, const Vec2& aTo) {
    const float angle = Angle(aFrom, aTo);
    return Cross(aFrom, aTo) < 0.0f ? -angle : angle;
}

Vec2 Vec2::MoveTowards(const Vec2& aCurrent, const Vec2& aTarget, float aMaxDistance) {
    const Vec2 delta = aTarget - aCurrent;
    const float distance = delta.Length();
    // Returning aTarget itself makes the last step land exactly, without overshoot. The zero test
    // still matters when aMaxDistance is negative, since the division below needs a nonzero
    // distance. From (0, 0) to (3, 4) with 2, the distance is 5 and the result (1.2, 1.6).
    if (distance <= aMaxDistance || distance == 0.0f) {
        return aTarget;
    }
    return aCurrent + delta / distance * aMaxDistance;
}

Vec2 Vec2::ClampLength(const Vec2& aVector, float aMaxLength) {
    if (aVector.SqrLength() > aMaxLength * aMaxLength) {
        return aVector.Normalized() * aMaxLength;
    }
    return aVector;
}

Vec2 Vec2::FromAngle(float aDegrees) {
    const float radians = aDegrees * Math::Deg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

Vec2 Vec2::SmoothDamp(const Vec2& aCurrent, const Vec2& aTarget, Vec2& aVelocity, float aSmoothTime, float aDeltaTime, float aMaxSpeed) {
    return Detail::SmoothDampVector(aCurrent, aTarget, aVelocity, aSmoothTime, aDeltaTime, aMaxSpeed);
}

} // namespace Platform
