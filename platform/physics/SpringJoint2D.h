#pragma once
#include "platform/physics/FluentJoint2D.h"

namespace Platform {

/// Pulls the anchors towards `Distance` apart like a spring. With `AutoConfigureDistance` the
/// distance is the anchors' distance when the joint is built. Frequency 0 holds the distance
/// rigidly.
class SpringJoint2D : public FluentJoint2D<SpringJoint2D> {
public:
    [[nodiscard]] float Distance() const { return _distance; }
    /// World units, >= 0.005; also switches AutoConfigureDistance off.
    SpringJoint2D& SetDistance(float aDistance);
    [[nodiscard]] bool AutoConfigureDistance() const { return _autoDistance; }
    SpringJoint2D& SetAutoConfigureDistance(bool aAuto);
    [[nodiscard]] float Frequency() const { return _frequency; }
    SpringJoint2D& SetFrequency(float aHertz); // >= 0
    [[nodiscard]] float DampingRatio() const { return _dampingRatio; }
    SpringJoint2D& SetDampingRatio(float aRatio); // 0..1

private:
    friend class PhysicsWorld;
    using FluentJoint2D::FluentJoint2D;
    b2Joint* Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) override;
    float _distance = 1.0f;
    bool _autoDistance = true;
    float _frequency = 1.0f;
    float _dampingRatio = 0.0f;
};

} // namespace Platform
