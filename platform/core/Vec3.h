/*
 * Defines the 3D vector value type and its arithmetic, built on Vec2 so that 2D values can enter
 * 3D expressions directly. Operations return new values, while Normalize and the compound
 * assignments write the result back into their operand. The operators are free functions declared
 * after the struct, and the constexpr members that use them, such as Reflect, are defined after
 * those operators. The functions left without a body here are defined out of line.
 */
#pragma once
#include <cmath>

#include "platform/core/Vec2.h"

namespace Platform {

/// A 3D float vector; y points up, z away from the camera. A Vec2 converts to it with z = 0;
/// `XY()` goes back. `==` is approximate (closer than 1e-5), `ExactlyEquals` compares bits.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float aX, float aY, float aZ = 0.0f) : x(aX), y(aY), z(aZ) {}
    // Because the operators are free functions, this conversion works on either side: Vec3(1, 2,
    // 3) + Vec2(1, 1) gives (2, 3, 3). The way back needs an explicit XY(), so z is not dropped
    // unnoticed.
    constexpr Vec3(const Vec2& aXY, float aZ = 0.0f) : x(aXY.x), y(aXY.y), z(aZ) {} // NOLINT: implicit on purpose

    [[nodiscard]] static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // Index 0 is x and 1 is y; every other value selects z.
    constexpr float& operator[](int aIndex) { return aIndex == 0 ? x : (aIndex == 1 ? y : z); }
    constexpr float operator[](int aIndex) const { return aIndex == 0 ? x : (aIndex == 1 ? y : z); }

    [[nodiscard]] constexpr Vec2 XY() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root, so it suits comparisons against a squared limit, as ClampLength and
    // == do.
    [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y + z * z; }
    /// Length 1; the zero vector when shorter than 1e-5.
    [[nodiscard]] Vec3 Normalized() const;
    void Normalize() { *this = Normalized(); }
    [[nodiscard]] constexpr bool ExactlyEquals(const Vec3& aOther) const { return x == aOther.x && y == aOther.y && z == aOther.z; }

    [[nodiscard]] static constexpr float Dot(const Vec3& aA, const Vec3& aB) { return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z; }
    // Perpendicular to both inputs, and zero when they are parallel. Order matters, since swapping
    // the arguments flips the sign: Right() with Up() gives Forward(), Up() with Right() gives
    // Back().
    [[nodiscard]] static constexpr Vec3 Cross(const Vec3& aA, const Vec3& aB) {
        return {aA.y * aB.z - aA.z * aB.y, aA.z * aB.x - aA.x * aB.z, aA.x * aB.y - aA.y * aB.x};
    }
    [[nodiscard]] static float Distance(const Vec3& aA, const Vec3& aB);
    /// t clamped to [0, 1].
    [[nodiscard]] static constexpr Vec3 Lerp(const Vec3& aA, const Vec3& aB, float aT);
    [[nodiscard]] static constexpr Vec3 LerpUnclamped(const Vec3& aA, const Vec3& aB, float aT);
    /// Unsigned angle in degrees, [0, 180]; 0 when either is (near) zero.
    [[nodiscard]] static float Angle(const Vec3& aFrom, const Vec3& aTo);
    /// As Angle, signed by the turn about aAxis (counter-clockwise positive).
    [[nodiscard]] static float SignedAngle(const Vec3& aFrom, const Vec3& aTo, const Vec3& aAxis);
    // Multiplies component by component; the * operators for Vec3 take only a float as the other
    // factor.
    [[nodiscard]] static constexpr Vec3 Scale(const Vec3& aA, const Vec3& aB) { return {aA.x * aB.x, aA.y * aB.y, aA.z * aB.z}; }
    [[nodiscard]] static constexpr Vec3 Min(const Vec3& aA, const Vec3& aB) {
        return {aA.x < aB.x ? aA.x : aB.x, aA.y < aB.y ? aA.y : aB.y, aA.z < aB.z ? aA.z : aB.z};
    }
    [[nodiscard]] static constexpr Vec3 Max(const Vec3& aA, const Vec3& aB) {
        return {aA.x > aB.x ? aA.x : aB.x, aA.y > aB.y ? aA.y : aB.y, aA.z > aB.z ? aA.z : aB.z};
    }
    /// A critically damped spring towards aTarget (the scalar SmoothDamp on the vector, its speed
    /// capped by length); aVelocity carries state between calls. Seconds throughout, aSmoothTime > 0.
    [[nodiscard]] static Vec3 SmoothDamp(const Vec3& aCurrent, const Vec3& aTarget, Vec3& aVelocity, float aSmoothTime, float aDeltaTime,
                                         float aMaxSpeed = Math::Infinity);
    // Steps along the straight line to aTarget by at most aMaxDistance, a length per call. For a
    // constant speed, pass the speed times the elapsed time.
    [[nodiscard]] static Vec3 MoveTowards(const Vec3& aCurrent, const Vec3& aTarget, float aMaxDistance);
    // Keeps the direction and shortens only vectors above the limit: (0, 6, 8) with 5 becomes (0,
    // 3, 4), while (0, 3, 0) stays as it is.
    [[nodiscard]] static Vec3 ClampLength(const Vec3& aVector, float aMaxLength);
    // The part of aVector that runs along aOnNormal; zero when aOnNormal is too short to give a
    // direction.
    [[nodiscard]] static Vec3 Project(const Vec3& aVector, const Vec3& aOnNormal);
    // What is left of aVector once its part along aPlaneNormal is removed: (3, 4, 0) with Up()
    // gives (3, 0, 0).
    [[nodiscard]] static Vec3 ProjectOnPlane(const Vec3& aVector, const Vec3& aPlaneNormal);
    /// aDirection mirrored on the plane whose normal is aNormal (unit length).
    [[nodiscard]] static constexpr Vec3 Reflect(const Vec3& aDirection, const Vec3& aNormal);
};

constexpr Vec3 operator+(const Vec3& aA, const Vec3& aB) { return {aA.x + aB.x, aA.y + aB.y, aA.z + aB.z}; }
constexpr Vec3 operator-(const Vec3& aA, const Vec3& aB) { return {aA.x - aB.x, aA.y - aB.y, aA.z - aB.z}; }
constexpr Vec3 operator-(const Vec3& aA) { return {-aA.x, -aA.y, -aA.z}; }
constexpr Vec3 operator*(const Vec3& aA, float aS) { return {aA.x * aS, aA.y * aS, aA.z * aS}; }
constexpr Vec3 operator*(float aS, const Vec3& aA) { return {aA.x * aS, aA.y * aS, aA.z * aS}; }
constexpr Vec3 operator/(const Vec3& aA, float aS) { return {aA.x / aS, aA.y / aS, aA.z / aS}; }
constexpr Vec3& operator+=(Vec3& aA, const Vec3& aB) { return aA = aA + aB; }
constexpr Vec3& operator-=(Vec3& aA, const Vec3& aB) { return aA = aA - aB; }
constexpr Vec3& operator*=(Vec3& aA, float aS) { return aA = aA * aS; }
constexpr Vec3& operator/=(Vec3& aA, float aS) { return aA = aA / aS; }
// Compares the squared distance with 1e-10, the square of 1e-5. Such closeness is not transitive:
// x values of 0 and 0.8e-5 are equal, as are 0.8e-5 and 1.6e-5, but 0 and 1.6e-5 are not.
constexpr bool operator==(const Vec3& aA, const Vec3& aB) { return (aA - aB).SqrLength() < 1e-10f; }
constexpr bool operator!=(const Vec3& aA, const Vec3& aB) { return !(aA == aB); }

constexpr Vec3 Vec3::Lerp(const Vec3& aA, const Vec3& aB, float aT) { return LerpUnclamped(aA, aB, Math::Clamp01(aT)); }
// Values of aT outside [0, 1] extrapolate along the same line: from x = 2 to x = 6, 0.5 gives 4
// and 1.5 gives 8, where Lerp would stop at 6.
constexpr Vec3 Vec3::LerpUnclamped(const Vec3& aA, const Vec3& aB, float aT) {
    return {aA.x + (aB.x - aA.x) * aT, aA.y + (aB.y - aA.y) * aT, aA.z + (aB.z - aA.z) * aT};
}
// Taking away the part along aNormal twice flips it and keeps the rest: (1, -1, 0) on Up() has a
// dot of -1 and becomes (1, 1, 0). A normal of another length would scale that part wrongly.
constexpr Vec3 Vec3::Reflect(const Vec3& aDirection, const Vec3& aNormal) { return aDirection - 2.0f * Dot(aDirection, aNormal) * aNormal; }

} // namespace Platform
