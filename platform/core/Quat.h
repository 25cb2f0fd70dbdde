#pragma once
#include "platform/core/Vec3.h"

namespace Platform {

/// A rotation as a unit quaternion (x, y, z, w). Euler angles are in degrees and apply about z,
/// then x, then y (so a 2D rotation is `Euler(0, 0, angle)`). `==` is approximate: the two
/// rotations differ by less than about 0.16 degrees.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float aX, float aY, float aZ, float aW) : x(aX), y(aY), z(aZ), w(aW) {}

    [[nodiscard]] static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static Quat Euler(float aX, float aY, float aZ);
    [[nodiscard]] static Quat Euler(const Vec3& aDegrees) { return Euler(aDegrees.x, aDegrees.y, aDegrees.z); }
    /// aDegrees counter-clockwise about aAxis (need not be unit length; a zero axis gives identity).
    [[nodiscard]] static Quat AngleAxis(float aDegrees, const Vec3& aAxis);
    /// The rotation that turns direction aFrom onto aTo by the shortest arc.
    [[nodiscard]] static Quat FromToRotation(const Vec3& aFrom, const Vec3& aTo);
    [[nodiscard]] static Quat Inverse(const Quat& aRotation);
    /// The rotation whose +z points along aForward and whose +y lies in the plane of aForward and
    /// aUp; identity for a zero forward, a turn about the forward alone for an up along it.
    [[nodiscard]] static Quat LookRotation(const Vec3& aForward, const Vec3& aUp = Vec3(0.0f, 1.0f, 0.0f));
    [[nodiscard]] static constexpr float Dot(const Quat& aA, const Quat& aB) {
        return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z + aA.w * aB.w;
    }
    /// The angle in degrees of the rotation from aA to aB, [0, 180].
    [[nodiscard]] static float Angle(const Quat& aA, const Quat& aB);
    /// Spherical interpolation along the shortest arc, t clamped to [0, 1].
    [[nodiscard]] static Quat Slerp(const Quat& aA, const Quat& aB, float aT);
    /// Normalised linear interpolation along the shortest arc, t clamped to [0, 1].
    [[nodiscard]] static Quat Lerp(const Quat& aA, const Quat& aB, float aT);
    /// The same with t unclamped, so an overshooting ease carries the rotation past aB.
    [[nodiscard]] static Quat LerpUnclamped(const Quat& aA, const Quat& aB, float aT);
    /// Turns aFrom towards aTo by at most aMaxDegrees.
    [[nodiscard]] static Quat RotateTowards(const Quat& aFrom, const Quat& aTo, float aMaxDegrees);

    /// Euler angles in degrees, each in [0, 360), such that Euler(result) gives this rotation.
    [[nodiscard]] Vec3 EulerAngles() const;
    /// Length 1; identity when the length is (near) zero.
    [[nodiscard]] Quat Normalized() const;
    [[nodiscard]] constexpr bool ExactlyEquals(const Quat& aOther) const {
        return x == aOther.x && y == aOther.y && z == aOther.z && w == aOther.w;
    }
};

/// Composition: (aA * aB) rotates by aB first, then by aA.
constexpr Quat operator*(const Quat& aA, const Quat& aB) {
    return {aA.w * aB.x + aA.x * aB.w + aA.y * aB.z - aA.z * aB.y, aA.w * aB.y - aA.x * aB.z + aA.y * aB.w + aA.z * aB.x,
            aA.w * aB.z + aA.x * aB.y - aA.y * aB.x + aA.z * aB.w, aA.w * aB.w - aA.x * aB.x - aA.y * aB.y - aA.z * aB.z};
}

/// Rotates a vector (aRotation must be unit length).
constexpr Vec3 operator*(const Quat& aRotation, const Vec3& aVector) {
    const Vec3 axis(aRotation.x, aRotation.y, aRotation.z);
    const Vec3 t = 2.0f * Vec3::Cross(axis, aVector);
    return aVector + aRotation.w * t + Vec3::Cross(axis, t);
}

constexpr Quat& operator*=(Quat& aA, const Quat& aB) { return aA = aA * aB; }
constexpr bool operator==(const Quat& aA, const Quat& aB) { return Quat::Dot(aA, aB) > 0.999999f || Quat::Dot(aA, aB) < -0.999999f; }
constexpr bool operator!=(const Quat& aA, const Quat& aB) { return !(aA == aB); }

} // namespace Platform
