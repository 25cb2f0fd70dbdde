#pragma once
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class Body2DComponent;

/// Base of the collider components. The collider is made when the component first switches on,
/// on the nearest `Body2DComponent` of this object or its parents (placed by the transforms
/// between them), or as a fixed piece of the level without one. Sizes are scaled by the
/// object's scale. Its layer is the object's layer; switching the component off disables it.
/// The fields are read when the collider is made; afterwards use the setters or `Collider()`.
class Collider2DComponent : public SceneComponent {
public:
    bool isTrigger = false;
    Vec2 offset;             // in the object's own space, before scaling
    float friction = 0.4f;   // >= 0
    float bounciness = 0.0f; // 0..1

    ~Collider2DComponent() override;

    /// The collider, made on first use (valid until this component is destroyed); null before
    /// the object was ever active.
    [[nodiscard]] Collider2D* Collider();
    [[nodiscard]] Collider2D* TryCollider() const { return _collider; }
    /// The body component it is attached to; null for a body-less collider.
    [[nodiscard]] Body2DComponent* AttachedBody() const { return _bodyComponent; }
    Collider2DComponent& SetTrigger(bool aTrigger);
    Collider2DComponent& SetOffset(Vec2 aOffset);

    void OnSwitchOn() override;
    void OnSwitchOff() override;
    void OnDestroyed() override;

    // Called by the physics step and the body component.
    void PushPose();
    /// Destroys the collider (its body is going, or the component is).
    void Release();

    static void Describe(TypeBuilder<Collider2DComponent>& aType);

protected:
    /// Makes the shape on aBody (null: body-less) from the component's fields and aScale.
    virtual Collider2D& MakeCollider(PhysicsWorld& aWorld, Body2D* aBody, Vec2 aScale) = 0;
    [[nodiscard]] Vec2 Scale2D() const;

private:
    void Place();

    Collider2D* _collider = nullptr; // owned by the physics world
    Body2DComponent* _bodyComponent = nullptr;
    Vec3 _placedPosition;
    float _placedAngle = 0.0f;
    bool _placed = false;
};

} // namespace Platform
