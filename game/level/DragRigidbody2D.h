#pragma once
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class InputPlayer;
class SpringJoint2DComponent;
} // namespace Platform

namespace Vexmire {

/// Pulls a body towards the mouse with a spring joint while the "Fire" action is held. The drag
/// routine is started by code (`StartDrag`); nothing in the game starts it. It expects the spring
/// joint, with the body to drag connected, on its object.
class DragRigidbody2D : public Platform::SceneComponent {
public:
    Platform::LayerMask mask; // not read by the routine
    float distance = 2.0f;    // not read by the routine
    float damper = 1.0f;      // not read by the routine
    float frequency = 8.0f;   // not read by the routine
    float drag = 30.0f;       // the dragged body's linear damping while held
    float angularDrag = 30.0f;

    /// Takes input player 0 and the spring joint on the object.
    void OnWake() override;
    /// Starts the drag routine on this component.
    void StartDrag();
    /// The mouse's world position: the main camera's conversion of its screen position at depth 10.
    [[nodiscard]] static Platform::Vec3 MouseWorldPosition();
    /// Whether a drag routine runs.
    [[nodiscard]] bool IsDragging() const { return _isDragging; }

    static void Describe(Platform::TypeBuilder<DragRigidbody2D>& aType);

private:
    /// One step a frame: the connected body gets `drag` and `angularDrag`; the joint's object
    /// follows the mouse while "Fire" is held; on release the body gets damping 0 and 0.05 and the
    /// joint lets go of it. Without the joint or a connected body it ends at once with a warning.
    Platform::Routine DragObject();

    Platform::InputPlayer* _player = nullptr;
    Platform::Ref<Platform::SpringJoint2DComponent> _springJoint;
    bool _isDragging = false;
};

} // namespace Vexmire
