#pragma once
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Rect.h"
#include "platform/render/CameraProjection.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class RenderTarget;

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };
inline const EnumInfo& DescribeEnum(CameraClearFlags) {
    static const auto info = EnumInfo::Make<CameraClearFlags>(
        "CameraClearFlags",
        {{"SolidColor", CameraClearFlags::SolidColor}, {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing}});
    return info;
}

/// A view into the scene, drawn each frame into the frame (or its target texture) in depth
/// order, lowest first. It draws the renderers and widgets whose object layer is in its culling
/// mask, then runs the image effects on its object in component order, then the post-processing
/// values. The camera looks along its object's +z.
class Camera : public SceneComponent {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;     // degrees, vertical
    float orthographicSize = 5.0f; // half the visible height, world units
    float nearClipPlane = 0.3f;    // world units
    float farClipPlane = 1000.0f;  // world units
    float depth = 0.0f;            // cameras draw from low to high depth
    LayerMask cullingMask = LayerMask::Everything();
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.1f, 0.09f, 0.14f, 1.0f};
    Rect rect{0, 0, 1, 1};                 // viewport, 0..1 of the target
    RenderTarget* targetTexture = nullptr; // not owned; none draws into the frame

    /// The first switched-on camera tagged "MainCamera", or none.
    [[nodiscard]] static Camera* Main();
    /// Switched-on cameras, in the order they switched on. Valid until a camera switches on or off.
    [[nodiscard]] static const std::vector<Camera*>& AllCameras();

    /// The geometry of this camera against the target it draws into now.
    [[nodiscard]] CameraProjection Projection() const;
    [[nodiscard]] float Aspect() const { return Projection().Aspect(); }
    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;

    [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& aWorld) const { return Projection().WorldToScreenPoint(aWorld); }
    [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& aScreen) const { return Projection().ScreenToWorldPoint(aScreen); }
    [[nodiscard]] Vec3 WorldToViewportPoint(const Vec3& aWorld) const { return Projection().WorldToViewportPoint(aWorld); }
    [[nodiscard]] Vec3 ViewportToWorldPoint(const Vec3& aViewport) const { return Projection().ViewportToWorldPoint(aViewport); }
    [[nodiscard]] Vec3 ScreenToViewportPoint(const Vec3& aScreen) const { return Projection().ScreenToViewportPoint(aScreen); }
    [[nodiscard]] Vec3 ViewportToScreenPoint(const Vec3& aViewport) const { return Projection().ViewportToScreenPoint(aViewport); }

    /// The world-to-camera (view) matrix in GL eye space: the one set last, or else the one derived
    /// from the object's position and rotation. A set matrix steers drawing and every conversion
    /// above until `ResetWorldToCameraMatrix`; the transform itself is not touched.
    [[nodiscard]] Mat4 WorldToCameraMatrix() const;
    Camera& SetWorldToCameraMatrix(const Mat4& aMatrix);
    /// Back to the matrix derived from the transform.
    Camera& ResetWorldToCameraMatrix();
    [[nodiscard]] bool HasCustomWorldToCameraMatrix() const { return _worldToCamera.has_value(); }

    void OnSwitchOn() override;
    void OnSwitchOff() override;

    static void Describe(TypeBuilder<Camera>& aType);

private:
    std::optional<Mat4> _worldToCamera; // set by SetWorldToCameraMatrix
};

} // namespace Platform
