#pragma once
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/physics/Body2D.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class Collider2DComponent;
class Joint2DComponent;

inline const EnumInfo& DescribeEnum(BodyType2D) {
    static const auto info = EnumInfo::Make<BodyType2D>(
        "BodyType2D", {{"Dynamic", BodyType2D::Dynamic}, {"Kinematic", BodyType2D::Kinematic}, {"Static", BodyType2D::Static}});
    return info;
}

/// The 2D rigid body of a scene object. Its body is made when it first switches on (or when a
/// collider or joint asks), at the transform's place; while switched off it is not simulated.
/// Colliders on this object and its children attach to it. The fields are read when the body
/// is made; afterwards change the body itself (`Body()`).
class Body2DComponent : public SceneComponent {
public:
    BodyType2D bodyType = BodyType2D::Dynamic;
    float mass = 1.0f;         // kg, > 0
    bool useAutoMass = false;  // the mass from the colliders' areas instead
    float linearDrag = 0.0f;   // >= 0
    float angularDrag = 0.05f; // >= 0
    float gravityScale = 1.0f;
    bool freezeRotation = false;
    bool simulated = true;
    bool continuous = false; // sweeps fast bodies so they do not tunnel

    ~Body2DComponent() override;

    /// The body, made on first use (valid until this component is destroyed).
    [[nodiscard]] Body2D& Body();
    /// The body when made, else null.
    [[nodiscard]] Body2D* TryBody() const { return _body; }

    void OnSwitchOn() override;
    void OnSwitchOff() override;
    void OnDestroyed() override;

    // Called by the physics step and the components that hang on this body.
    void PushTransform();
    void PullTransform();
    void AddCollider(Collider2DComponent& aCollider);
    void RemoveCollider(Collider2DComponent& aCollider);
    void AddJoint(Joint2DComponent& aJoint);
    void RemoveJoint(Joint2DComponent& aJoint);

    static void Describe(TypeBuilder<Body2DComponent>& aType);

private:
    void Release();

    Body2D* _body = nullptr; // owned by the physics world
    Vec3 _writtenPosition;   // the transform pose last written from the body
    float _writtenAngle = 0.0f;
    std::vector<Collider2DComponent*> _colliders; // attached, in attach order
    std::vector<Joint2DComponent*> _joints;       // joints whose own body this is
};

} // namespace Platform
