/*
 * Places attachments in skeleton space through their bone's world matrix, as quad corners or as a
 * point's position and direction. The bone's world transform must be up to date first.
 */
#include "platform/skeleton/Attachment.h"

#include <cmath>
#include <numbers>

#include "platform/skeleton/Bone.h"

namespace Platform {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;
} // namespace

void RegionAttachment::ComputeWorldCorners(const Bone& aBone, Vec2 (&aCorners)[4]) const {
    const float radians = Rotation * DegToRad;
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    const float hw = Size.x * Scale.x * 0.5f;
    const float hh = Size.y * Scale.y * 0.5f;
    const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        // Scale is already in the half extents and Offset is added after the turn, so Rotation
        // does not swing it: at 90 degrees with Offset (5, 0), corner (2, 1) lands on (4, 2).
        const Vec2 turned(local[i].x * cosR - local[i].y * sinR + Offset.x, local[i].x * sinR + local[i].y * cosR + Offset.y);
        aCorners[i] = aBone.LocalToWorld(turned);
    }
}

Vec2 PointAttachment::ComputeWorldPosition(const Bone& aBone) const { return aBone.LocalToWorld(Offset); }

float PointAttachment::ComputeWorldRotation(const Bone& aBone) const {
    const float radians = Rotation * DegToRad;
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    // Only the matrix is applied, without translation, since this is a direction.
    const float x = cosR * aBone.A() + sinR * aBone.B();
    const float y = cosR * aBone.C() + sinR * aBone.D();
    return std::atan2(y, x) * RadToDeg;
}

} // namespace Platform
