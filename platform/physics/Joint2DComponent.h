#pragma once
#include <limits>

#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/physics/Joint2D.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class Body2DComponent;

/// Base of the joint components: a joint from this object's `Body2DComponent` to
/// `connectedBody` (none: a fixed point of the world), made when the component first switches
/// on. A break (reaction over `breakForce`) disables the joint once, raises `EventBroken` and
/// calls OnJointBreak2D on the object's components. The fields are read when the joint is made;
/// afterwards change the joint itself (`Joint()`).
class Joint2DComponent : public SceneComponent {
public:
    Ref<Body2DComponent> connectedBody;
    Vec2 anchor;          // in the body's space
    Vec2 connectedAnchor; // in the connected body's space (world space without one)
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;
    float breakForce = std::numeric_limits<float>::infinity();  // N; < 0 or infinity: unbreakable
    float breakTorque = std::numeric_limits<float>::infinity(); // N·m

    HandlerList<Joint2DComponent&> EventBroken;

    ~Joint2DComponent() override;

    /// The joint, made on first use; null when the object has no body component.
    [[nodiscard]] Joint2D* Joint();
    [[nodiscard]] Joint2D* TryJoint() const { return _joint; }

    void OnSwitchOn() override;
    void OnSwitchOff() override;
    void OnDestroyed() override;
    /// Destroys the joint (its body is going, or the component is).
    void Release();

    static void Describe(TypeBuilder<Joint2DComponent>& aType);

protected:
    virtual Joint2D& MakeJoint(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected) = 0;

private:
    Joint2D* _joint = nullptr; // owned by the physics world
    Body2DComponent* _body = nullptr;
};

} // namespace Platform
