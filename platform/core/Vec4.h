/*
 * Four-component float arithmetic as small value functions, nearly all constexpr; the ones that
 * need a square root are not. The operators are free functions that build a new vector, and the
 * compound forms assign that result back to their left operand. SqrLength is the shared base:
 * Length takes its root, and equality compares it with a squared tolerance.
 */
#pragma once
#include <cmath>

#include "platform/core/Vec3.h"

namespace Platform {

/// A 4D float vector (shader parameters, homogeneous points). `==` is approximate (closer than 1e-5).
struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float aX, float aY, float aZ, float aW) : x(aX), y(aY), z(aZ), w(aW) {}
    // Explicit, so a Vec3 never turns into a Vec4 unnoticed; w becomes 0 unless given, and a
    // homogeneous point needs 1 here.
    constexpr explicit Vec4(const Vec3& aXYZ, float aW = 0.0f) : x(aXYZ.x), y(aXYZ.y), z(aXYZ.z), w(aW) {}

    [[nodiscard]] static constexpr Vec4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    [[nodiscard]] static constexpr Vec4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // There is no range check: 0, 1 and 2 select x, y and z, and any other index, negative ones
    // included, selects w.
    constexpr float& operator[](int aIndex) { return aIndex == 0 ? x : (aIndex == 1 ? y : (aIndex == 2 ? z : w)); }
    constexpr float operator[](int aIndex) const { return aIndex == 0 ? x : (aIndex == 1 ? y : (aIndex == 2 ? z : w)); }

    [[nodiscard]] constexpr Vec3 XYZ() const { return {x, y, z}; }
    [[nodiscard]] constexpr Vec2 XY() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(SqrLength()); }
    [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y + z * z + w * w; }
    /// Length 1; the zero vector when shorter than 1e-5.
    [[nodiscard]] Vec4 Normalized() const;

    [[nodiscard]] static constexpr float Dot(const Vec4& aA, const Vec4& aB) {
        return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z + aA.w * aB.w;
    }
    // aT may lie outside [0, 1] and then extrapolates: from 2 to 10, 0.25 gives 4 and 1.5 gives
    // 14.
    [[nodiscard]] static constexpr Vec4 LerpUnclamped(const Vec4& aA, const Vec4& aB, float aT) {
        return {aA.x + (aB.x - aA.x) * aT, aA.y + (aB.y - aA.y) * aT, aA.z + (aB.z - aA.z) * aT, aA.w + (aB.w - aA.w) * aT};
    }
    /// t clamped to [0, 1].
    [[nodiscard]] static constexpr Vec4 Lerp(const Vec4& aA, const Vec4& aB, float aT) { return LerpUnclamped(aA, aB, Math::Clamp01(aT)); }
    [[nodiscard]] static constexpr Vec4 Scale(const Vec4& aA, const Vec4& aB) {
        return {aA.x * aB.x, aA.y * aB.y, aA.z * aB.z, aA.w * aB.w};
    }
};

constexpr Vec4 operator+(const Vec4& aA, const Vec4& aB) { return {aA.x + aB.x, aA.y + aB.y, aA.z + aB.z, aA.w + aB.w}; }
constexpr Vec4 operator-(const Vec4& aA, const Vec4& aB) { return {aA.x - aB.x, aA.y - aB.y, aA.z - aB.z, aA.w - aB.w}; }
constexpr Vec4 operator-(const Vec4& aA) { return {-aA.x, -aA.y, -aA.z, -aA.w}; }
constexpr Vec4 operator*(const Vec4& aA, float aS) { return {aA.x * aS, aA.y * aS, aA.z * aS, aA.w * aS}; }
constexpr Vec4 operator*(float aS, const Vec4& aA) { return aA * aS; }
constexpr Vec4 operator/(const Vec4& aA, float aS) { return {aA.x / aS, aA.y / aS, aA.z / aS, aA.w / aS}; }
constexpr Vec4& operator+=(Vec4& aA, const Vec4& aB) { return aA = aA + aB; }
constexpr Vec4& operator-=(Vec4& aA, const Vec4& aB) { return aA = aA - aB; }
constexpr Vec4& operator*=(Vec4& aA, float aS) { return aA = aA * aS; }
// 1e-10 is 1e-5 squared, which spares the root. Closeness does not chain: a may equal b and b
// equal c while a differs from c, so this does not suit hashing or sorted keys.
constexpr bool operator==(const Vec4& aA, const Vec4& aB) { return (aA - aB).SqrLength() < 1e-10f; }
constexpr bool operator!=(const Vec4& aA, const Vec4& aB) { return !(aA == aB); }

} // namespace Platform
