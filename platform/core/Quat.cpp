/*
 * Builds rotations from angles, axes and directions, blends between them and reads them back as
 * Euler angles. The trigonometric builders work with half the rotation angle, as a unit quaternion
 * stores its sine and cosine. Since q and -q are the same rotation, comparing and blending look at
 * the sign of the dot product first. Degenerate input mostly falls back to identity, and results
 * pass through Normalized wherever the arithmetic can drift from unit length.
 */
#include "platform/core/Quat.h"

#include <cmath>

namespace Platform {
namespace {

// Brings an angle into [0, 360). std::fmod keeps the sign of its input, so -90 stays -90 and
// becomes 270 below.
float WrapDegrees(float aDegrees) {
    float wrapped = std::fmod(aDegrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative remainder plus 360 can round to exactly 360, which lies outside the range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quat Quat::Euler(float aX, float aY, float aZ) {
    const float hx = aX * Math::Deg2Rad * 0.5f;
    const float hy = aY * Math::Deg2Rad * 0.5f;
    const float hz = aZ * Math::Deg2Rad * 0.5f;
    const Quat qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quat qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quat qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // The rightmost factor acts first: z, then x, then y. EulerAngles relies on this order.
    return qy * qx * qz;
}

Quat Quat::AngleAxis(float aDegrees, const Vec3& aAxis) {
    const Vec3 axis = aAxis.Normalized();
    if (axis.SqrLength() == 0.0f) {
        return Identity();
    }
    const float half = aDegrees * Math::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::FromToRotation(const Vec3& aFrom, const Vec3& aTo) {
    const Vec3 from = aFrom.Normalized();
    const Vec3 to = aTo.Normalized();
    const float d = Vec3::Dot(from, to);
    if (d >= 1.0f - 1e-6f) {
        return Identity();
    }
    // Here the cross product and 1 + d both approach zero, so the general formula below would have
    // no usable axis.
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: turn half a circle about any axis perpendicular to aFrom.
        Vec3 axis = Vec3::Cross(Vec3::Right(), from);
        // A direction along x has no cross product with Right; Up is then perpendicular to it.
        if (axis.SqrLength() < 1e-6f) {
            axis = Vec3::Cross(Vec3::Up(), from);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vec3 c = Vec3::Cross(from, to);
    // The cross product has length sin(a) and w is 1 + cos(a), whose ratio is tan(a / 2), so
    // normalising yields the half angle without trigonometry.
    return Quat(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quat Quat::LookRotation(const Vec3& aForward, const Vec3& aUp) {
    const Vec3 forward = aForward.Normalized();
    if (forward.SqrLength() < 1e-12f)
        return Identity();
    Vec3 right = Vec3::Cross(aUp, forward);
    // With up parallel to forward no right axis is defined, so only the direction is matched.
    if (right.SqrLength() < 1e-12f)
        return FromToRotation(Vec3(0.0f, 0.0f, 1.0f), forward);
    right = right.Normalized();
    const Vec3 up = Vec3::Cross(forward, right);
    // The rotation matrix has the columns right, up, forward; its quaternion by the largest diagonal.
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // For a unit quaternion trace + 1 is 4w², making s equal to 4w. Each branch divides by a
    // component of magnitude at least about 0.5, which keeps the divisions stable.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = Quat((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s);
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = Quat(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = Quat((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = Quat((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
    }
    return q.Normalized();
}

Quat Quat::Inverse(const Quat& aRotation) {
    const float lengthSquared = Dot(aRotation, aRotation);
    if (lengthSquared < Math::Epsilon) {
        return Identity();
    }
    return {-aRotation.x / lengthSquared, -aRotation.y / lengthSquared, -aRotation.z / lengthSquared, aRotation.w / lengthSquared};
}

float Quat::Angle(const Quat& aA, const Quat& aB) {
    // Rounding can push the dot product past 1, where acos gives NaN.
    const float d = std::fmin(std::fabs(Dot(aA, aB)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Math::Rad2Deg;
}

Quat Quat::Lerp(const Quat& aA, const Quat& aB, float aT) { return LerpUnclamped(aA, aB, Math::Clamp01(aT)); }

Quat Quat::LerpUnclamped(const Quat& aA, const Quat& aB, float aT) {
    const float t = aT;
    const float sign = Dot(aA, aB) < 0.0f ? -1.0f : 1.0f;
    const Quat q(aA.x + (sign * aB.x - aA.x) * t, aA.y + (sign * aB.y - aA.y) * t, aA.z + (sign * aB.z - aA.z) * t,
                 aA.w + (sign * aB.w - aA.w) * t);
    // The straight line between two unit quaternions cuts inside the sphere: halfway between
    // perpendicular ones the length is only about 0.707.
    return q.Normalized();
}

Quat Quat::Slerp(const Quat& aA, const Quat& aB, float aT) {
    const float t = Math::Clamp01(aT);
    float d = Dot(aA, aB);
    Quat b = aB;
    if (d < 0.0f) {
        d = -d;
        b = Quat(-aB.x, -aB.y, -aB.z, -aB.w);
    }
    // Close to 1, sin(theta) nears zero and the weights lose precision; at under about 3.6 degrees
    // apart, Lerp is nearly identical.
    if (d > 0.9995f) {
        return Lerp(aA, b, t);
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quat(aA.x * wa + b.x * wb, aA.y * wa + b.y * wb, aA.z * wa + b.z * wb, aA.w * wa + b.w * wb).Normalized();
}

Quat Quat::RotateTowards(const Quat& aFrom, const Quat& aTo, float aMaxDegrees) {
    const float angle = Angle(aFrom, aTo);
    if (angle == 0.0f) {
        return aTo;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit is clamped to 0 by Slerp
    // and does not turn away.
    return Slerp(aFrom, aTo, std::fmin(1.0f, aMaxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
    const Quat q = Normalized();
    // Rows of the rotation matrix that Ry * Rx * Rz produces; see Euler.
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    // -m12 is the sine of x; the clamp keeps asin from returning NaN after rounding.
    const float sinX = Math::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    // Both atan2 pairs carry a factor cos(x), which cancels until x comes within about 0.26
    // degrees of vertical and they fade to noise. At x = 90, y = 50 and z = 20 read back as y =
    // 30, z = 0.
    if (std::fabs(sinX) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all on y.
        ey = std::atan2(-m20, m00);
    }
    return {WrapDegrees(ex * Math::Rad2Deg), WrapDegrees(ey * Math::Rad2Deg), WrapDegrees(ez * Math::Rad2Deg)};
}

Quat Quat::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-6f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

} // namespace Platform
