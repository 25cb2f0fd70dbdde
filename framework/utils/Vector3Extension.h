#pragma once
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

namespace Kelmont {

struct Vector3Extension {
    using Vec3 = Platform::Vec3;

    [[nodiscard]] static constexpr Vec3 SetX(const Vec3& aVector, float aValue) { return {aValue, aVector.y, aVector.z}; }
    [[nodiscard]] static constexpr Vec3 SetY(const Vec3& aVector, float aValue) { return {aVector.x, aValue, aVector.z}; }
    [[nodiscard]] static constexpr Vec3 SetZ(const Vec3& aVector, float aValue) { return {aVector.x, aVector.y, aValue}; }

    /// aPoint turned about aPivot by Euler angles in degrees.
    [[nodiscard]] static Vec3 RotateAroundPivot(const Vec3& aPoint, const Vec3& aPivot, const Vec3& aEulerDegrees) {
        return RotateAroundPivot(aPoint, aPivot, Platform::Quat::Euler(aEulerDegrees));
    }
    [[nodiscard]] static Vec3 RotateAroundPivot(const Vec3& aPoint, const Vec3& aPivot, const Platform::Quat& aRotation) {
        return aRotation * (aPoint - aPivot) + aPivot;
    }

    /// The signed angle in degrees from aA to aB seen from above (x and z only): positive when
    /// aB lies clockwise of aA looking down, so forward to right is 90.
    [[nodiscard]] static float AngleY(const Vec3& aA, const Vec3& aB);
    /// AngleY from the forward direction (0, 0, 1).
    [[nodiscard]] static float AngleY(const Vec3& aVector) { return AngleY(Vec3::Forward(), aVector); }
};

} // namespace Kelmont
