#pragma once
#include <array>

#include "platform/core/Quat.h"
#include "platform/core/Vec4.h"

namespace Platform {

/// A 4x4 float matrix, stored column-major (the layout OpenGL uploads as is). Points are
/// column vectors: `a * b` applies b first, then a.
struct Mat4 {
    std::array<float, 16> m{}; // m[column * 4 + row]

    [[nodiscard]] static constexpr Mat4 Identity() {
        Mat4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    [[nodiscard]] static constexpr Mat4 Zero() { return {}; }

    constexpr float& operator()(int aRow, int aColumn) { return m[static_cast<size_t>(aColumn * 4 + aRow)]; }
    constexpr float operator()(int aRow, int aColumn) const { return m[static_cast<size_t>(aColumn * 4 + aRow)]; }
    [[nodiscard]] constexpr Vec4 Column(int aColumn) const {
        return {(*this)(0, aColumn), (*this)(1, aColumn), (*this)(2, aColumn), (*this)(3, aColumn)};
    }
    [[nodiscard]] constexpr Vec4 Row(int aRow) const { return {(*this)(aRow, 0), (*this)(aRow, 1), (*this)(aRow, 2), (*this)(aRow, 3)}; }
    [[nodiscard]] const float* Data() const { return m.data(); }

    [[nodiscard]] static Mat4 Translate(const Vec3& aOffset);
    [[nodiscard]] static Mat4 Rotate(const Quat& aRotation);
    [[nodiscard]] static Mat4 Scale(const Vec3& aScale);
    /// Translation * rotation * scale: scales first, then rotates, then moves.
    [[nodiscard]] static Mat4 TRS(const Vec3& aPosition, const Quat& aRotation, const Vec3& aScale);
    /// A right-handed OpenGL projection: aFieldOfView vertical in degrees, depth mapped to [-1, 1].
    [[nodiscard]] static Mat4 Perspective(float aFieldOfView, float aAspect, float aNear, float aFar);
    /// Maps the box to [-1, 1] on every axis (aNear to -1, aFar to 1 along -z).
    [[nodiscard]] static Mat4 Orthographic(float aLeft, float aRight, float aBottom, float aTop, float aNear, float aFar);
    /// A view matrix for an eye at aEye looking at aTarget.
    [[nodiscard]] static Mat4 LookAt(const Vec3& aEye, const Vec3& aTarget, const Vec3& aUp);

    [[nodiscard]] Mat4 Transposed() const;
    [[nodiscard]] float Determinant() const;
    /// The inverse; the zero matrix when this one is singular.
    [[nodiscard]] Mat4 Inverse() const;
    [[nodiscard]] bool IsIdentity() const;

    /// A point with perspective divide (w taken into account).
    [[nodiscard]] Vec3 MultiplyPoint(const Vec3& aPoint) const;
    /// A point through the affine part only (fast; right for TRS matrices).
    [[nodiscard]] Vec3 MultiplyPoint3x4(const Vec3& aPoint) const;
    /// A direction: rotation and scale, no translation.
    [[nodiscard]] Vec3 MultiplyVector(const Vec3& aVector) const;
    [[nodiscard]] constexpr Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

[[nodiscard]] Mat4 operator*(const Mat4& aA, const Mat4& aB);
[[nodiscard]] Vec4 operator*(const Mat4& aA, const Vec4& aV);
bool operator==(const Mat4& aA, const Mat4& aB);
inline bool operator!=(const Mat4& aA, const Mat4& aB) { return !(aA == aB); }

} // namespace Platform
