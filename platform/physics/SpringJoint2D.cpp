/*
 * Builds a Box2D distance joint that acts as a spring or a rigid rod. Setters store checked values
 * and call Rebuild, so changes take effect through Build, which also writes the measured distance
 * back when auto-configuration is on.
 */
#include "platform/physics/SpringJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/B2Convert.h"

namespace Platform {

using namespace PhysicsDetail;

namespace {
constexpr float MinimumDistance = 0.005f; // world units
}

SpringJoint2D& SpringJoint2D::SetDistance(float aDistance) {
    if (std::isfinite(aDistance)) {
        _distance = std::max(MinimumDistance, aDistance);
        _autoDistance = false;
        Rebuild();
    }
    return *this;
}

// Switching this off keeps the distance last measured or set.
SpringJoint2D& SpringJoint2D::SetAutoConfigureDistance(bool aAuto) {
    _autoDistance = aAuto;
    Rebuild();
    return *this;
}

SpringJoint2D& SpringJoint2D::SetFrequency(float aHertz) {
    _frequency = std::isfinite(aHertz) ? std::max(0.0f, aHertz) : _frequency;
    Rebuild();
    return *this;
}

SpringJoint2D& SpringJoint2D::SetDampingRatio(float aRatio) {
    _dampingRatio = std::isfinite(aRatio) ? std::clamp(aRatio, 0.0f, 1.0f) : _dampingRatio;
    Rebuild();
    return *this;
}

b2Joint* SpringJoint2D::Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) {
    if (_autoDistance) {
        _distance = std::max(MinimumDistance, Vec2::Distance(aWorldAnchor, aWorldConnectedAnchor));
    }
    b2DistanceJointDef def;
    LinkBodies(def, aConnected, aWorldConnectedAnchor, aOwn, aWorldAnchor);
    def.length = _distance;
    def.collideConnected = EnableCollision();
    // A positive frequency becomes stiffness and damping based on both bodies' masses, with the
    // length left free. At 0 the minimum and maximum both equal the distance, which makes a rigid
    // rod and leaves the damping ratio unused.
    if (_frequency > 0.0f) {
        b2LinearStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, &aConnected, &aOwn);
        def.minLength = 0.0f;
        def.maxLength = FLT_MAX;
    } else {
        def.minLength = _distance;
        def.maxLength = _distance;
    }
    return aWorld.CreateJoint(&def);
}

} // namespace Platform
