#pragma once
#include <cmath>

#include "platform/core/MathFunctions.h"

namespace Platform {

/// A 2D float vector; y points up. `==` is approximate (vectors closer than 1e-5 are equal),
/// `ExactlyEquals` compares bits.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float aX, float aY) : x(aX), y(aY) {}

    [[nodiscard]] static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec2 One() { return {1.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
    [[nodiscard]] static constexpr Vec2 Down() { return {0.0f, -1.0f}; }
    [[nodiscard]] static constexpr Vec2 Left() { return {-1.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec2 Right() { return {1.0f, 0.0f}; }

    constexpr float& operator[](int aIndex) { return aIndex == 0 ? x : y; }
    constexpr float operator[](int aIndex) const { return aIndex == 0 ? x : y; }

    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y; }
    /// This vector scaled to length 1; the zero vector when it is shorter than 1e-5.
    [[nodiscard]] Vec2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    /// The same vector turned 90 degrees counter-clockwise.
    [[nodiscard]] constexpr Vec2 Perpendicular() const { return {-y, x}; }
    /// This vector turned aDegrees counter-clockwise.
    [[nodiscard]] Vec2 Rotated(float aDegrees) const;

    [[nodiscard]] constexpr bool ExactlyEquals(const Vec2& aOther) const { return x == aOther.x && y == aOther.y; }

    [[nodiscard]] static constexpr float Dot(const Vec2& aA, const Vec2& aB) { return aA.x * aB.x + aA.y * aB.y; }
    /// The z of the 3D cross product: > 0 when aB lies counter-clockwise of aA.
    [[nodiscard]] static constexpr float Cross(const Vec2& aA, const Vec2& aB) { return aA.x * aB.y - aA.y * aB.x; }
    [[nodiscard]] static float Distance(const Vec2& aA, const Vec2& aB);
    /// t clamped to [0, 1].
    [[nodiscard]] static constexpr Vec2 Lerp(const Vec2& aA, const Vec2& aB, float aT);
    [[nodiscard]] static constexpr Vec2 LerpUnclamped(const Vec2& aA, const Vec2& aB, float aT);
    /// The unsigned angle between the two in degrees, [0, 180]; 0 when either is (near) zero.
    [[nodiscard]] static float Angle(const Vec2& aFrom, const Vec2& aTo);
    /// As Angle, negative when aTo lies clockwise of aFrom.
    [[nodiscard]] static float SignedAngle(const Vec2& aFrom, const Vec2& aTo);
    [[nodiscard]] static constexpr Vec2 Scale(const Vec2& aA, const Vec2& aB) { return {aA.x * aB.x, aA.y * aB.y}; }
    [[nodiscard]] static constexpr Vec2 Min(const Vec2& aA, const Vec2& aB) {
        return {aA.x < aB.x ? aA.x : aB.x, aA.y < aB.y ? aA.y : aB.y};
    }
    [[nodiscard]] static constexpr Vec2 Max(const Vec2& aA, const Vec2& aB) {
        return {aA.x > aB.x ? aA.x : aB.x, aA.y > aB.y ? aA.y : aB.y};
    }
    /// A critically damped spring towards aTarget (the scalar SmoothDamp on the vector, its speed
    /// capped by length); aVelocity carries state between calls. Seconds throughout, aSmoothTime > 0.
    [[nodiscard]] static Vec2 SmoothDamp(const Vec2& aCurrent, const Vec2& aTarget, Vec2& aVelocity, float aSmoothTime, float aDeltaTime,
                                         float aMaxSpeed = Math::Infinity);
    [[nodiscard]] static Vec2 MoveTowards(const Vec2& aCurrent, const Vec2& aTarget, float aMaxDistance);
    [[nodiscard]] static Vec2 ClampLength(const Vec2& aVector, float aMaxLength);
    /// aDirection mirrored on the line whose normal is aNormal (unit length).
    [[nodiscard]] static constexpr Vec2 Reflect(const Vec2& aDirection, const Vec2& aNormal);
    /// The unit direction at aDegrees from +x, counter-clockwise.
    [[nodiscard]] static Vec2 FromAngle(float aDegrees);
};

constexpr Vec2 operator+(const Vec2& aA, const Vec2& aB) { return {aA.x + aB.x, aA.y + aB.y}; }
constexpr Vec2 operator-(const Vec2& aA, const Vec2& aB) { return {aA.x - aB.x, aA.y - aB.y}; }
constexpr Vec2 operator-(const Vec2& aA) { return {-aA.x, -aA.y}; }
constexpr Vec2 operator*(const Vec2& aA, float aS) { return {aA.x * aS, aA.y * aS}; }
constexpr Vec2 operator*(float aS, const Vec2& aA) { return {aA.x * aS, aA.y * aS}; }
constexpr Vec2 operator*(const Vec2& aA, const Vec2& aB) { return {aA.x * aB.x, aA.y * aB.y}; }
constexpr Vec2 operator/(const Vec2& aA, float aS) { return {aA.x / aS, aA.y / aS}; }
constexpr Vec2 operator/(const Vec2& aA, const Vec2& aB) { return {aA.x / aB.x, aA.y / aB.y}; }
constexpr Vec2& operator+=(Vec2& aA, const Vec2& aB) { return aA = aA + aB; }
constexpr Vec2& operator-=(Vec2& aA, const Vec2& aB) { return aA = aA - aB; }
constexpr Vec2& operator*=(Vec2& aA, float aS) { return aA = aA * aS; }
constexpr Vec2& operator/=(Vec2& aA, float aS) { return aA = aA / aS; }
constexpr bool operator==(const Vec2& aA, const Vec2& aB) { return (aA - aB).SqrLength() < 1e-10f; }
constexpr bool operator!=(const Vec2& aA, const Vec2& aB) { return !(aA == aB); }

constexpr Vec2 Vec2::Lerp(const Vec2& aA, const Vec2& aB, float aT) { return LerpUnclamped(aA, aB, Math::Clamp01(aT)); }
constexpr Vec2 Vec2::LerpUnclamped(const Vec2& aA, const Vec2& aB, float aT) {
    return {aA.x + (aB.x - aA.x) * aT, aA.y + (aB.y - aA.y) * aT};
}
constexpr Vec2 Vec2::Reflect(const Vec2& aDirection, const Vec2& aNormal) { return aDirection - 2.0f * Dot(aDirection, aNormal) * aNormal; }

} // namespace Platform
