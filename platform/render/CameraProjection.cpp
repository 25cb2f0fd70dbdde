/*
 * Converts points between world, viewport and screen space and builds the matrices for drawing,
 * all from the struct's plain values. Screen conversions pass through viewport space, with
 * PixelRect() giving the offset and size. World to viewport goes through the matrices, while the
 * way back uses VisibleSizeAt(); the two must keep the same size and field-of-view rules to undo
 * each other.
 */
#include "platform/render/CameraProjection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathFunctions.h"

namespace Platform {

Rect CameraProjection::PixelRect() const {
    const float w = static_cast<float>(TargetWidth);
    const float h = static_cast<float>(TargetHeight);
    // The edges are clamped, not the width: x = 0.5 with width 1 on an 800 pixel target gives 400
    // to 800, so the visible part is 400 wide.
    const float x0 = std::clamp(Viewport.x, 0.0f, 1.0f) * w;
    const float y0 = std::clamp(Viewport.y, 0.0f, 1.0f) * h;
    const float x1 = std::clamp(Viewport.x + Viewport.width, 0.0f, 1.0f) * w;
    const float y1 = std::clamp(Viewport.y + Viewport.height, 0.0f, 1.0f) * h;
    return Rect::MinMax(x0, y0, x1, y1);
}

float CameraProjection::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty viewport gets a ratio of 1 instead of a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Mat4 CameraProjection::WorldToCamera() const { return Mat4::Scale(Vec3(1.0f, 1.0f, -1.0f)) * CameraToWorld.Inverse(); }

Mat4 CameraProjection::Projection() const {
    // Keeps near above zero and far beyond near, since a perspective matrix divides by their
    // difference and a zero near plane loses all depth.
    const float nearPlane = std::max(Near, 1e-4f);
    const float farPlane = std::max(Far, nearPlane + 1e-3f);
    if (Orthographic) {
        const float halfHeight = OrthographicSize;
        const float halfWidth = halfHeight * Aspect();
        return Mat4::Orthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    }
    return Mat4::Perspective(FieldOfView, Aspect(), nearPlane, farPlane);
}

Vec2 CameraProjection::VisibleSizeAt(float aDistance) const {
    // At 60 degrees and distance 10 the height is 2 * 10 * tan(30°), about 11.55. An orthographic
    // view ignores the distance.
    const float height =
        Orthographic ? 2.0f * OrthographicSize : 2.0f * std::fabs(aDistance) * std::tan(FieldOfView * 0.5f * Math::Deg2Rad);
    return {height * Aspect(), height};
}

Vec3 CameraProjection::WorldToViewportPoint(const Vec3& aWorld) const {
    const Vec3 eye = WorldToCamera().MultiplyPoint3x4(aWorld);
    const Vec4 clip = Projection() * Vec4(eye.x, eye.y, eye.z, 1.0f);
    // In perspective, w is zero for a point in the camera's own plane; the tiny substitute avoids
    // dividing by it.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -eye.z};
}

Vec3 CameraProjection::ViewportToWorldPoint(const Vec3& aViewport) const {
    // Along the ray through the viewport point, aViewport.z world units in front of the camera.
    const Vec2 size = VisibleSizeAt(aViewport.z);
    const Vec3 local((aViewport.x - 0.5f) * size.x, (aViewport.y - 0.5f) * size.y, aViewport.z);
    return CameraToWorld.MultiplyPoint3x4(local);
}

Vec3 CameraProjection::ScreenToViewportPoint(const Vec3& aScreen) const {
    const Rect pixels = PixelRect();
    // A viewport without width or height maps to 0 on that axis.
    return {pixels.width > 0 ? (aScreen.x - pixels.x) / pixels.width : 0.0f,
            pixels.height > 0 ? (aScreen.y - pixels.y) / pixels.height : 0.0f, aScreen.z};
}

Vec3 CameraProjection::ViewportToScreenPoint(const Vec3& aViewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + aViewport.x * pixels.width, pixels.y + aViewport.y * pixels.height, aViewport.z};
}

Vec3 CameraProjection::WorldToScreenPoint(const Vec3& aWorld) const { return ViewportToScreenPoint(WorldToViewportPoint(aWorld)); }

Vec3 CameraProjection::ScreenToWorldPoint(const Vec3& aScreen) const { return ViewportToWorldPoint(ScreenToViewportPoint(aScreen)); }

} // namespace Platform
