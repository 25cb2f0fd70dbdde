/*
 * Keeps the list of switched-on cameras and turns a camera's fields, transform and target into the
 * geometry used for drawing and point conversion. The switch handlers maintain one shared list,
 * which the static lookups read. Projection() builds a fresh result on each call, so a changed
 * field, transform or target size shows up the next time it is asked for. Projection() and
 * WorldToCameraMatrix() choose between the set matrix and the transform by the same test, and must
 * keep doing so to agree.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Platform {
namespace {
// Built on first use, so no caller can reach the list before it is constructed.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera* Camera::Main() {
    // Switching a tagged camera off and on again moves it to the back, so another tagged camera
    // may then win.
    for (Camera* camera : Cameras()) {
        if (camera->GetSceneObject().CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() { return Cameras(); }

void Camera::OnSwitchOn() {
    auto& cameras = Cameras();
    // A repeated switch-on keeps the camera's place and adds no second entry.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end())
        cameras.push_back(this);
}

void Camera::OnSwitchOff() { std::erase(Cameras(), this); }

int Camera::PixelWidth() const {
    if (targetTexture != nullptr)
        return targetTexture->Width();
    const GraphicsDevice* device = GraphicsDevice::Current();
    // Without a device the size is 1, not 0, which keeps the aspect ratio's divisor above zero for
    // a full viewport.
    return device != nullptr ? device->FrameWidth() : 1;
}

int Camera::PixelHeight() const {
    if (targetTexture != nullptr)
        return targetTexture->Height();
    const GraphicsDevice* device = GraphicsDevice::Current();
    return device != nullptr ? device->FrameHeight() : 1;
}

CameraProjection Camera::Projection() const {
    CameraProjection projection;
    projection.Orthographic = orthographic;
    projection.FieldOfView = fieldOfView;
    projection.OrthographicSize = orthographicSize;
    projection.Near = nearClipPlane;
    projection.Far = farClipPlane;
    projection.Viewport = rect;
    // CameraProjection::WorldToCamera() inverts this matrix and flips z again. With F the flip and
    // M the set matrix, F * inverse(inverse(M) * F) = M, so the set matrix comes back.
    if (_worldToCamera.has_value()) {
        // The eye space looks down -z: undo that flip to get the camera's own frame back.
        projection.CameraToWorld = _worldToCamera->Inverse() * Mat4::Scale(Vec3(1.0f, 1.0f, -1.0f));
    } else {
        const Transform& transform = GetTransform();
        // Position and rotation only: a scaled camera object does not stretch what it sees.
        projection.CameraToWorld = Mat4::TRS(transform.Position(), transform.Rotation(), Vec3::One());
    }
    projection.TargetWidth = PixelWidth();
    projection.TargetHeight = PixelHeight();
    return projection;
}

Mat4 Camera::WorldToCameraMatrix() const {
    if (_worldToCamera.has_value())
        return *_worldToCamera;
    const Transform& transform = GetTransform();
    // The inverse leads into the camera's own frame, where forward is +z. The flip on the left
    // comes last, so a point 10 units ahead ends at z = -10.
    return Mat4::Scale(Vec3(1.0f, 1.0f, -1.0f)) * Mat4::TRS(transform.Position(), transform.Rotation(), Vec3::One()).Inverse();
}

Camera& Camera::SetWorldToCameraMatrix(const Mat4& aMatrix) {
    _worldToCamera = aMatrix;
    return *this;
}

Camera& Camera::ResetWorldToCameraMatrix() {
    _worldToCamera.reset();
    return *this;
}

void Camera::Describe(TypeBuilder<Camera>& aType) {
    aType.Base<SceneComponent>().Name("Camera");
    aType.Field("orthographic", &Camera::orthographic).Serialized();
    aType.Field("fieldOfView", &Camera::fieldOfView).Serialized();
    aType.Field("orthographicSize", &Camera::orthographicSize).Serialized();
    aType.Field("nearClipPlane", &Camera::nearClipPlane).Serialized();
    aType.Field("farClipPlane", &Camera::farClipPlane).Serialized();
    aType.Field("depth", &Camera::depth).Serialized();
    aType.Field("cullingMask", &Camera::cullingMask).Serialized();
    aType.Field("clearFlags", &Camera::clearFlags).Serialized();
    aType.Field("backgroundColor", &Camera::backgroundColor).Serialized();
    aType.Field("rect", &Camera::rect).Serialized();
}

PLATFORM_REGISTER_TYPE(Camera)

} // namespace Platform
