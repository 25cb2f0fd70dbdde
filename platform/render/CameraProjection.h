#pragma once
#include "platform/core/Mat4.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Platform {

/// The geometry of a camera: where it stands, how it projects, which part of its target it
/// fills. The camera looks along its local +z with y up; screen points are pixels of the
/// target from its bottom-left corner, viewport points run 0..1 over the camera's viewport,
/// and the z of both is the distance in front of the camera in world units.
struct CameraProjection {
    bool Orthographic = false;
    float FieldOfView = 60.0f;     // degrees, vertical, perspective only
    float OrthographicSize = 5.0f; // half the visible height in world units, orthographic only
    float Near = 0.3f;             // world units, > 0
    float Far = 1000.0f;           // world units, > Near
    Rect Viewport{0, 0, 1, 1};     // part of the target, 0..1 from the bottom-left
    Mat4 CameraToWorld = Mat4::Identity();
    int TargetWidth = 1;  // pixels
    int TargetHeight = 1; // pixels

    /// The viewport in target pixels (clamped to the target).
    [[nodiscard]] Rect PixelRect() const;
    [[nodiscard]] float Aspect() const;
    [[nodiscard]] Mat4 WorldToCamera() const; // GL eye space (looking down -z)
    [[nodiscard]] Mat4 Projection() const;
    [[nodiscard]] Mat4 ViewProjection() const { return Projection() * WorldToCamera(); }
    [[nodiscard]] Vec3 Position() const { return CameraToWorld.GetPosition(); }

    [[nodiscard]] Vec3 WorldToViewportPoint(const Vec3& aWorld) const;
    [[nodiscard]] Vec3 ViewportToWorldPoint(const Vec3& aViewport) const;
    [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& aWorld) const;
    [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& aScreen) const;
    [[nodiscard]] Vec3 ScreenToViewportPoint(const Vec3& aScreen) const;
    [[nodiscard]] Vec3 ViewportToScreenPoint(const Vec3& aViewport) const;
    /// World width and height seen at aDistance in front of the camera.
    [[nodiscard]] Vec2 VisibleSizeAt(float aDistance) const;
};

} // namespace Platform
