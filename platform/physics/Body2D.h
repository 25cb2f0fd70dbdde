#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;

namespace Platform {

class ContactHandler2D;
class PhysicsWorld;
struct BodyDef2D;

/// A rigid body of a PhysicsWorld. Made and destroyed only by the world; the reference stays
/// valid until then. Angles are degrees, counter-clockwise; units are world units and seconds.
class Body2D {
public:
    Body2D(const Body2D&) = delete; // the solver points back into it
    Body2D& operator=(const Body2D&) = delete;
    ~Body2D();

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] uint32_t Id() const { return _id; }
    [[nodiscard]] PhysicsWorld& World() const { return *_world; }
    /// Receives the collision and trigger events of every collider on this body; not owned,
    /// null for none. Whoever sets it clears it before it goes.
    Body2D& SetTarget(ContactHandler2D* aTarget) {
        _target = aTarget;
        return *this;
    }
    [[nodiscard]] ContactHandler2D* Target() const { return _target; }
    /// Free slot for the owner (the scene component that wraps the body); not used here.
    void* UserData = nullptr;

    [[nodiscard]] BodyType2D Type() const { return _type; }
    Body2D& SetType(BodyType2D aType);

    [[nodiscard]] Vec2 Position() const;
    /// Moves the body at once (no sweep); contacts are found again in the next step.
    Body2D& SetPosition(Vec2 aPosition);
    [[nodiscard]] float Rotation() const;
    Body2D& SetRotation(float aDegrees);
    [[nodiscard]] Vec2 Velocity() const;
    Body2D& SetVelocity(Vec2 aVelocity);
    [[nodiscard]] float AngularVelocity() const; // degrees per second
    Body2D& SetAngularVelocity(float aDegreesPerSecond);

    [[nodiscard]] float Mass() const;
    /// kg; values <= 0 are refused with a warning.
    Body2D& SetMass(float aMass);
    /// On: the mass comes from the colliders' areas and densities, and SetMass only keeps the
    /// value for when it is switched off again.
    [[nodiscard]] bool AutoMass() const { return _autoMass; }
    Body2D& SetAutoMass(bool aAutoMass);
    /// Rotational inertia about the centre of mass, kg·m².
    [[nodiscard]] float Inertia() const;
    [[nodiscard]] Vec2 WorldCenterOfMass() const;
    [[nodiscard]] float LinearDrag() const;
    Body2D& SetLinearDrag(float aDrag);
    [[nodiscard]] float AngularDrag() const;
    Body2D& SetAngularDrag(float aDrag);
    [[nodiscard]] float GravityScale() const;
    Body2D& SetGravityScale(float aScale);
    [[nodiscard]] bool FreezeRotation() const;
    Body2D& SetFreezeRotation(bool aFreeze);
    /// A body that is not simulated takes part in nothing: no motion, contacts or queries.
    [[nodiscard]] bool Simulated() const;
    Body2D& SetSimulated(bool aSimulated);
    [[nodiscard]] bool IsAwake() const;
    Body2D& WakeUp();
    Body2D& Sleep();

    /// At the centre of mass: Force in N over the next step, Impulse in N·s at once.
    Body2D& AddForce(Vec2 aForce, ForceMode2D aMode = ForceMode2D::Force);
    Body2D& AddForceAtPosition(Vec2 aForce, Vec2 aWorldPoint, ForceMode2D aMode = ForceMode2D::Force);
    /// N·m (Force) or N·m·s (Impulse); positive turns counter-clockwise.
    Body2D& AddTorque(float aTorque, ForceMode2D aMode = ForceMode2D::Force);

    [[nodiscard]] Vec2 GetPointVelocity(Vec2 aWorldPoint) const;
    [[nodiscard]] Vec2 GetWorldPoint(Vec2 aLocalPoint) const;
    [[nodiscard]] Vec2 GetLocalPoint(Vec2 aWorldPoint) const;
    [[nodiscard]] Vec2 GetWorldVector(Vec2 aLocalVector) const;

    /// The colliders on this body in creation order; valid until one is added or removed.
    [[nodiscard]] const std::vector<Collider2D*>& Colliders() const { return _colliders; }
    [[nodiscard]] b2Body* Native() const { return _body; }

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    Body2D(PhysicsWorld& aWorld, const BodyDef2D& aDef, uint32_t aId);
    /// Box2D derives mass from shape areas; ours is set explicitly, so the shapes only give the
    /// centre of mass and the inertia's distribution.
    void ApplyMass();

    PhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;
    std::string _name;
    uint32_t _id = 0;
    BodyType2D _type = BodyType2D::Dynamic;
    float _mass = 1.0f;
    bool _autoMass = false;
    ContactHandler2D* _target = nullptr;
    std::vector<Collider2D*> _colliders;
    bool _alive = true;
};

} // namespace Platform
