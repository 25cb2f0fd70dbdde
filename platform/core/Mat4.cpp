/*
 * Builds and applies 4x4 transforms for column vectors: translation sits in column 3, and in a
 * product the right-hand matrix acts first. The view and projection builders share one convention,
 * with the camera looking along -z and visible depth mapped to -1..1. Determinant and Inverse both
 * rest on Adjugate, and the point and vector methods differ only in the w they feed in and what
 * they do with the resulting w.
 */
#include "platform/core/Mat4.h"

#include <cmath>

namespace Platform {

Mat4 Mat4::Translate(const Vec3& aOffset) {
    Mat4 r = Identity();
    r(0, 3) = aOffset.x;
    r(1, 3) = aOffset.y;
    r(2, 3) = aOffset.z;
    return r;
}

Mat4 Mat4::Rotate(const Quat& aRotation) {
    // The formulas below hold only for a unit quaternion. A quarter turn about z has z = w =
    // 0.7071, so zz and wz are 0.5; column 0 becomes (0, 1, 0) and the x axis turns to +y.
    const Quat q = aRotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r = Identity();
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Mat4 Mat4::Scale(const Vec3& aScale) {
    Mat4 r = Identity();
    r(0, 0) = aScale.x;
    r(1, 1) = aScale.y;
    r(2, 2) = aScale.z;
    return r;
}

// Equals Translate * Rotate * Scale without the two multiplications. Scaling whole columns of the
// rotation makes the scale act first, along the object's own axes.
Mat4 Mat4::TRS(const Vec3& aPosition, const Quat& aRotation, const Vec3& aScale) {
    Mat4 r = Rotate(aRotation);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= aScale.x;
        r(row, 1) *= aScale.y;
        r(row, 2) *= aScale.z;
    }
    r(0, 3) = aPosition.x;
    r(1, 3) = aPosition.y;
    r(2, 3) = aPosition.z;
    return r;
}

Mat4 Mat4::Perspective(float aFieldOfView, float aAspect, float aNear, float aFar) {
    // aFieldOfView is the full vertical angle in degrees; 90 gives f = 1. aAspect must not be 0,
    // and aNear and aFar must differ.
    const float f = 1.0f / std::tan(aFieldOfView * Math::Deg2Rad * 0.5f);
    Mat4 r;
    r(0, 0) = f / aAspect;
    r(1, 1) = f;
    // With near 1 and far 3 these two entries are -2 and -3. A point at z = -1 gets depth -1 with
    // w = 1, and one at z = -3 gets depth 3 with w = 3, so after the divide they land on -1 and 1.
    r(2, 2) = (aFar + aNear) / (aNear - aFar);
    r(2, 3) = 2.0f * aFar * aNear / (aNear - aFar);
    // Copies -z into w, which makes the later divide shrink distant points. The entries not set
    // here have to be zero in a default-constructed matrix.
    r(3, 2) = -1.0f;
    return r;
}

Mat4 Mat4::Orthographic(float aLeft, float aRight, float aBottom, float aTop, float aNear, float aFar) {
    Mat4 r = Identity();
    // Each axis is scaled to a length of 2 and then centred. With left 0 and right 800 the scale
    // is 0.0025 and the offset -1, so x = 0 maps to -1 and x = 800 to 1. Opposite bounds must
    // differ.
    r(0, 0) = 2.0f / (aRight - aLeft);
    r(1, 1) = 2.0f / (aTop - aBottom);
    r(2, 2) = -2.0f / (aFar - aNear);
    r(0, 3) = -(aRight + aLeft) / (aRight - aLeft);
    r(1, 3) = -(aTop + aBottom) / (aTop - aBottom);
    r(2, 3) = -(aFar + aNear) / (aFar - aNear);
    return r;
}

Mat4 Mat4::LookAt(const Vec3& aEye, const Vec3& aTarget, const Vec3& aUp) {
    // aTarget must differ from aEye, and aUp must not be parallel to the view direction, or there
    // is no side axis to derive.
    const Vec3 forward = (aTarget - aEye).Normalized();
    const Vec3 side = Vec3::Cross(forward, aUp).Normalized();
    // Recomputed so that the three axes are perpendicular even when aUp is tilted. It needs no
    // normalising, as side and forward are perpendicular unit vectors.
    const Vec3 up = Vec3::Cross(side, forward);
    Mat4 r = Identity();
    r(0, 0) = side.x;
    r(0, 1) = side.y;
    r(0, 2) = side.z;
    r(1, 0) = up.x;
    r(1, 1) = up.y;
    r(1, 2) = up.z;
    r(2, 0) = -forward.x;
    r(2, 1) = -forward.y;
    r(2, 2) = -forward.z;
    // The axes are the rows, which inverts the camera's rotation, so the eye position has to be
    // rotated and negated too. The third sign is positive because that row holds -forward. An eye
    // at (0, 0, 5) looking at the origin gives -5 here, placing the origin 5 units ahead on -z.
    r(0, 3) = -Vec3::Dot(side, aEye);
    r(1, 3) = -Vec3::Dot(up, aEye);
    r(2, 3) = Vec3::Dot(forward, aEye);
    return r;
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r(row, column) = (*this)(column, row);
        }
    }
    return r;
}

namespace {

// The adjugate (transposed cofactors) of a; the same formula serves row- and column-major storage.
std::array<float, 16> Adjugate(const std::array<float, 16>& a) {
    std::array<float, 16> inv{};
    // Each entry is a signed 3x3 determinant of the elements outside one row and one column of the
    // 4x4 index grid. inv[4] is the cofactor of a[1], so it uses nothing from a[0]..a[3] or from
    // a[1], a[5], a[9], a[13].
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] -
             a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] +
             a[12] * a[7] * a[10];
    inv[8] =
        a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] +
              a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] +
             a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] -
             a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] +
             a[12] * a[3] * a[9];
    inv[13] =
        a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] =
        a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] =
        -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] =
        a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] =
        -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] =
        -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] =
        a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] =
        -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    return inv;
}

} // namespace

float Mat4::Determinant() const {
    const auto adjugate = Adjugate(m);
    // Expands along the first four stored elements, each times its own cofactor; the transposed
    // layout puts these at 0, 4, 8 and 12. For a scale of (2, 3, 4) only 2 * 12 remains, giving
    // 24.
    return m[0] * adjugate[0] + m[1] * adjugate[4] + m[2] * adjugate[8] + m[3] * adjugate[12];
}

Mat4 Mat4::Inverse() const {
    const auto adjugate = Adjugate(m);
    const float det = m[0] * adjugate[0] + m[1] * adjugate[4] + m[2] * adjugate[8] + m[3] * adjugate[12];
    // A matrix that cannot be inverted, such as a scale with a zero component, yields the zero
    // matrix instead of infinities. The test is for exactly zero, so nearly singular matrices are
    // still divided and can give very large values.
    if (det == 0.0f || !std::isfinite(det)) {
        return Zero();
    }
    Mat4 r;
    for (size_t i = 0; i < 16; ++i) {
        r.m[i] = adjugate[i] / det;
    }
    return r;
}

// Uses the tolerant comparison below, so small rounding errors still count as identity.
bool Mat4::IsIdentity() const { return *this == Identity(); }

Vec3 Mat4::MultiplyPoint(const Vec3& aPoint) const {
    const Vec4 v = *this * Vec4(aPoint, 1.0f);
    // A projection gives w = 0 for points in the camera's own plane; these come back undivided.
    if (v.w == 0.0f) {
        return v.XYZ();
    }
    return v.XYZ() / v.w;
}

// Skips the divide by w, so it matches MultiplyPoint only when the bottom row is (0, 0, 0, 1), as
// in Translate, Rotate, Scale, TRS, Orthographic and LookAt.
Vec3 Mat4::MultiplyPoint3x4(const Vec3& aPoint) const { return (*this * Vec4(aPoint, 1.0f)).XYZ(); }

// With w = 0 column 3 drops out, so directions are rotated and scaled but not moved.
Vec3 Mat4::MultiplyVector(const Vec3& aVector) const { return (*this * Vec4(aVector, 0.0f)).XYZ(); }

Mat4 operator*(const Mat4& aA, const Mat4& aB) {
    Mat4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += aA(row, k) * aB(k, column);
            }
            r(row, column) = sum;
        }
    }
    return r;
}

Vec4 operator*(const Mat4& aA, const Vec4& aV) {
    Vec4 r;
    for (int row = 0; row < 4; ++row) {
        r[row] = aA(row, 0) * aV.x + aA(row, 1) * aV.y + aA(row, 2) * aV.z + aA(row, 3) * aV.w;
    }
    return r;
}

bool operator==(const Mat4& aA, const Mat4& aB) {
    for (size_t i = 0; i < 16; ++i) {
        // The tolerance is absolute and per element: 1 and 1.000005 are equal, but so are two
        // different scales far below 1e-5. Equality is not transitive, so it must not back a hash
        // or an ordering.
        if (std::fabs(aA.m[i] - aB.m[i]) > 1e-5f) {
            return false;
        }
    }
    return true;
}

} // namespace Platform
