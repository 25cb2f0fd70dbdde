#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/Vec2.h"

class b2Body;
class b2Joint;
class b2World;

namespace Platform {

class Body2D;
class ContactHandler2D;
class PhysicsWorld;

/// A motor: target speed and the most torque (hinge, wheel: degrees per second, N·m) or force
/// (slider: world units per second, N) it may use.
struct JointMotor2D {
    float MotorSpeed = 0.0f;
    float MaxMotorTorque = 10000.0f;
};

/// A link between a body and a connected body (or a fixed point of the world). Made and
/// destroyed only by the world. The anchor is in the body's local space; the connected anchor
/// is in the connected body's local space, or in world space without a connected body, and is
/// derived from the anchor when the joint is (re)built while `AutoConfigureConnectedAnchor`.
/// A joint whose reaction force exceeds `BreakForce` (or torque exceeds `BreakTorque`) after a
/// step is disabled and reports the break once, to its broken handler and its target.
class Joint2D {
public:
    using BrokenHandler = std::function<void(Joint2D&)>;

    Joint2D(const Joint2D&) = delete; // the solver points back into it
    Joint2D& operator=(const Joint2D&) = delete;
    virtual ~Joint2D();

    [[nodiscard]] uint32_t Id() const { return _id; }
    [[nodiscard]] Body2D& Body() const { return *_bodyRef; }
    [[nodiscard]] Body2D* ConnectedBody() const { return _connected; }
    Joint2D& SetConnectedBody(Body2D* aBody);
    [[nodiscard]] Vec2 Anchor() const { return _anchor; }
    Joint2D& SetAnchor(Vec2 aLocalAnchor);
    [[nodiscard]] Vec2 ConnectedAnchor() const { return _connectedAnchor; }
    /// Also switches `AutoConfigureConnectedAnchor` off.
    Joint2D& SetConnectedAnchor(Vec2 aAnchor);
    [[nodiscard]] bool AutoConfigureConnectedAnchor() const { return _autoConnectedAnchor; }
    Joint2D& SetAutoConfigureConnectedAnchor(bool aAuto);
    /// Whether the two bodies still collide with each other (false by default).
    [[nodiscard]] bool EnableCollision() const { return _collideConnected; }
    Joint2D& SetEnableCollision(bool aCollide);

    /// N; infinity (the default) never breaks.
    [[nodiscard]] float BreakForce() const { return _breakForce; }
    Joint2D& SetBreakForce(float aForce);
    /// N·m; infinity (the default) never breaks.
    [[nodiscard]] float BreakTorque() const { return _breakTorque; }
    Joint2D& SetBreakTorque(float aTorque);
    /// One handler; the next call replaces it.
    Joint2D& SetBrokenHandler(BrokenHandler aHandler) {
        _brokenHandler = std::move(aHandler);
        return *this;
    }
    /// Receives OnJointBreak2D; not owned, null for none.
    Joint2D& SetTarget(ContactHandler2D* aTarget) {
        _target = aTarget;
        return *this;
    }
    [[nodiscard]] ContactHandler2D* Target() const { return _target; }
    void* UserData = nullptr;

    /// A disabled joint holds nothing. Enabling a broken joint builds it again.
    [[nodiscard]] bool Enabled() const { return _enabled; }
    Joint2D& SetEnabled(bool aEnabled);
    [[nodiscard]] bool IsBroken() const { return _broken; }

    /// The force and torque the joint applied in the last step (zero while disabled).
    [[nodiscard]] Vec2 ReactionForce() const;
    [[nodiscard]] float ReactionTorque() const;
    /// World positions of the two anchors.
    [[nodiscard]] Vec2 WorldAnchor() const;
    [[nodiscard]] Vec2 WorldConnectedAnchor() const;

protected:
    Joint2D(PhysicsWorld& aWorld, Body2D& aBody, Body2D* aConnected, uint32_t aId);
    /// Creates the native joint between aConnected (A side) and aOwn (B side).
    virtual b2Joint* Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) = 0;
    /// Rebuilds the native joint from the current settings (when enabled).
    void Rebuild();
    [[nodiscard]] b2Joint* Native() const { return _joint; }
    [[nodiscard]] PhysicsWorld& World() const { return *_world; }
    /// The connected side's native body (the world's ground without one).
    [[nodiscard]] b2Body* ConnectedNative() const;

private:
    friend class PhysicsWorld;
    void DestroyNative();
    void Break();
    /// The connected body is going: hang on the world where its anchor is now.
    void DetachConnected();

    PhysicsWorld* _world = nullptr;
    Body2D* _bodyRef = nullptr;
    Body2D* _connected = nullptr;
    b2Joint* _joint = nullptr;
    uint32_t _id = 0;
    Vec2 _anchor;
    Vec2 _connectedAnchor;
    bool _autoConnectedAnchor = true;
    bool _connectedAnchorSet = false; // the automatic connected anchor is worked out once
    bool _collideConnected = false;
    bool _enabled = true;
    bool _broken = false;
    bool _alive = true;
    float _breakForce = std::numeric_limits<float>::infinity();
    float _breakTorque = std::numeric_limits<float>::infinity();
    BrokenHandler _brokenHandler;
    ContactHandler2D* _target = nullptr;
};

} // namespace Platform
