/*
 * Computes the Vec3 operations that go beyond simple component arithmetic: lengths, angles,
 * limited steps, projections and smoothing. Near-zero input gets an explicit result before any
 * division, so a degenerate vector yields zero, not NaN.
 */
#include "platform/core/Vec3.h"

#include "platform/core/VectorSmoothDamp.h"

namespace Platform {

Vec3 Vec3::Normalized() const {
    const float length = Length();
    return length > 1e-5f ? *this / length : Zero();
}

float Vec3::Distance(const Vec3& aA, const Vec3& aB) { return (aB - aA).Length(); }

float Vec3::Angle(const Vec3& aFrom, const Vec3& aTo) {
    const float denominator = std::sqrt(aFrom.SqrLength() * aTo.SqrLength());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    return std::acos(Math::Clamp(Dot(aFrom, aTo) / denominator, -1.0f, 1.0f)) * Math::Rad2Deg;
}

float Vec3::SignedAngle(const Vec3& aFrom, const Vec3& aTo, const Vec3& aAxis) {
    const float angle = Angle(aFrom, aTo);
    // aAxis decides only the sign; the size is always the unsigned angle. From +x to +y the cross
    // product is +z, so Forward() as axis gives 90 and Back() gives -90.
    return Dot(aAxis, Cross(aFrom, aTo)) < 0.0f ? -angle : angle;
}

Vec3 Vec3::MoveTowards(const Vec3& aCurrent, const Vec3& aTarget, float aMaxDistance) {
    const Vec3 delta = aTarget - aCurrent;
    const float distance = delta.Length();
    if (distance <= aMaxDistance || distance == 0.0f) {
        return aTarget;
    }
    return aCurrent + delta / distance * aMaxDistance;
}

Vec3 Vec3::ClampLength(const Vec3& aVector, float aMaxLength) {
    if (aVector.SqrLength() > aMaxLength * aMaxLength) {
        return aVector.Normalized() * aMaxLength;
    }
    return aVector;
}

Vec3 Vec3::Project(const Vec3& aVector, const Vec3& aOnNormal) {
    const float sqrLength = aOnNormal.SqrLength();
    if (sqrLength < Math::Epsilon) {
        return Zero();
    }
    // Dividing by the squared length means aOnNormal need not be unit length: (3, 4, 0) on (2, 0,
    // 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
    return aOnNormal * (Dot(aVector, aOnNormal) / sqrLength);
}

// A near-zero normal projects to zero, so aVector then comes back unchanged.
Vec3 Vec3::ProjectOnPlane(const Vec3& aVector, const Vec3& aPlaneNormal) { return aVector - Project(aVector, aPlaneNormal); }

Vec3 Vec3::SmoothDamp(const Vec3& aCurrent, const Vec3& aTarget, Vec3& aVelocity, float aSmoothTime, float aDeltaTime, float aMaxSpeed) {
    return Detail::SmoothDampVector(aCurrent, aTarget, aVelocity, aSmoothTime, aDeltaTime, aMaxSpeed);
}

} // namespace Platform
