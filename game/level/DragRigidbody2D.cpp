/*
 * Drags a physics body with the mouse by moving the object that carries a spring joint and letting
 * the spring pull the connected body along. The work is one coroutine that raises the body's
 * damping, follows the mouse once a frame while the button is held, then resets the damping and
 * disconnects the body. Waking must come before a drag, since it supplies both the input player
 * and the joint.
 */
#include "game/level/DragRigidbody2D.h"

#include "framework/log/K.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/JointComponents2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {
namespace {

// Distance from the camera at which the screen point is converted to a world point.
constexpr float kMouseDepth = 10.0f;
// A fixed value given on release, whatever angular damping the body had before the drag.
constexpr float kReleasedAngularDrag = 0.05f;

} // namespace

void DragRigidbody2D::OnWake() {
    _player = &Platform::InputSystem::Instance().Player(0);
    _springJoint = GetComponent<Platform::SpringJoint2DComponent>();
}

void DragRigidbody2D::StartDrag() { (void)StartRoutine(DragObject()); }

Platform::Vec3 DragRigidbody2D::MouseWorldPosition() {
    const Platform::Vec2 mouse = Platform::InputSystem::Instance().MousePosition();
    const Platform::Camera* camera = Platform::Camera::Main();
    // Without a main camera the screen coordinates are passed on unconverted, at depth 0.
    return camera != nullptr ? camera->ScreenToWorldPoint({mouse.x, mouse.y, kMouseDepth}) : Platform::Vec3(mouse.x, mouse.y, 0.0f);
}

Platform::Routine DragRigidbody2D::DragObject() {
    Platform::SpringJoint2DComponent* spring = _springJoint.Get();
    Platform::Joint2D* joint = spring != nullptr ? spring->Joint() : nullptr;
    Platform::Body2D* connected = joint != nullptr ? joint->ConnectedBody() : nullptr;
    // A missing joint also leaves `connected` null; `spring` is tested separately because it
    // selects the warning text.
    if (spring == nullptr || connected == nullptr) {
        Kelmont::K::Warning("`" + GetName() +
                                (spring == nullptr ? "` has no spring joint to drag with." : "` has no body on its spring joint to drag."),
                            "DragRigidbody2D", this);
        co_return;
    }
    // Set only after the checks, so a refused start never reports a drag.
    _isDragging = true;
    connected->SetLinearDrag(drag).SetAngularDrag(angularDrag);
    // The button is tested before the first move: if "Fire" is not down at the start, the routine
    // goes straight to the release below and the body is let go.
    while (_player != nullptr && _player->GetButton("Fire")) {
        const Platform::Vec3 mouse = MouseWorldPosition();
        Platform::SceneObject& handle = spring->GetSceneObject();
        // The physics body, where there is one, is moved along with the transform so that both
        // agree on x and y; the transform keeps its z.
        if (auto* body = handle.GetComponent<Platform::Body2DComponent>(); body != nullptr && body->TryBody() != nullptr)
            body->TryBody()->SetPosition({mouse.x, mouse.y});
        handle.GetTransform().SetPosition({mouse.x, mouse.y, handle.GetTransform().Position().z});
        co_await Platform::NextFrame{};
    }
    // The joint may have gone with its object while the button was held.
    if (Platform::SpringJoint2DComponent* still = _springJoint.Get()) {
        if (Platform::Joint2D* made = still->TryJoint(); made != nullptr && made->ConnectedBody() != nullptr) {
            // The damping has to be reset before the disconnect, because afterwards the joint no
            // longer leads to the body.
            made->ConnectedBody()->SetLinearDrag(0.0f).SetAngularDrag(kReleasedAngularDrag);
            made->SetConnectedBody(nullptr);
            // The component's own reference is cleared with the joint's, so a body must be
            // connected again before another drag.
            still->connectedBody = nullptr;
        }
    }
    _isDragging = false;
}

void DragRigidbody2D::Describe(Platform::TypeBuilder<DragRigidbody2D>& aType) {
    aType.Base<Platform::SceneComponent>().Name("DragRigidbody2D");
    aType.Field("mask", &DragRigidbody2D::mask).Serialized();
    aType.Field("distance", &DragRigidbody2D::distance).Serialized();
    aType.Field("damper", &DragRigidbody2D::damper).Serialized();
    aType.Field("frequency", &DragRigidbody2D::frequency).Serialized();
    aType.Field("drag", &DragRigidbody2D::drag).Serialized();
    aType.Field("angularDrag", &DragRigidbody2D::angularDrag).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::DragRigidbody2D)
