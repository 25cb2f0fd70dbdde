/*
 * Makes its own object the 2D camera's one target on waking, then moves that object along x as the
 * scroll value changes, so the camera is steered through the point it follows.
 */
#include "game/ui/menus/lobby/MenuCameraAnchor.h"

#include "platform/camera2d/CameraFollow2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

void MenuCameraAnchor::OnWake() {
    Platform::CameraFollow2D* camera = Platform::CameraFollow2D::Instance();
    if (camera == nullptr)
        return;
    camera->RemoveAllTargets(0.0f);
    camera->AddTarget(GetTransform(), 1.0f, 1.0f, 0.0f, {});
    camera->Reset(true, true, true);
}

void MenuCameraAnchor::SetScrollX(float aX) {
    Platform::Transform& at = GetTransform();
    const Platform::Vec3 position = at.Position();
    // x is computed afresh from the scroll, not added to: with the default fields a scroll of -400
    // gives 8 + 1 = 9.
    at.SetPosition({offset + scrollFactor * aX, position.y, position.z});
}

void MenuCameraAnchor::Describe(Platform::TypeBuilder<MenuCameraAnchor>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("scrollFactor", &MenuCameraAnchor::scrollFactor).Serialized();
    aType.Field("offset", &MenuCameraAnchor::offset).Serialized();
}

PLATFORM_REGISTER_TYPE(MenuCameraAnchor)

} // namespace Vexmire
