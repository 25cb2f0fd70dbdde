#pragma once
#include "platform/physics/FluentJoint2D.h"

namespace Platform {

/// Holds the two bodies at their relative place and angle from when it was built. A frequency
/// above 0 makes the hold springy.
class FixedJoint2D : public FluentJoint2D<FixedJoint2D> {
public:
    [[nodiscard]] float Frequency() const { return _frequency; }
    FixedJoint2D& SetFrequency(float aHertz); // >= 0; 0 = rigid
    [[nodiscard]] float DampingRatio() const { return _dampingRatio; }
    FixedJoint2D& SetDampingRatio(float aRatio); // 0..1

private:
    friend class PhysicsWorld;
    using FluentJoint2D::FluentJoint2D;
    b2Joint* Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) override;
    float _frequency = 0.0f;
    float _dampingRatio = 0.0f;
    float _referenceAngle = 0.0f;
    bool _hasReference = false;
};

} // namespace Platform
