/*
 * Welds two bodies together at the relative angle they had when the joint was first built. Either
 * spring setter rebuilds the native joint from the stored values.
 */
#include "platform/physics/FixedJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/B2Convert.h"

namespace Platform {

using namespace PhysicsDetail;

// Negative and non-finite values become 0, which means rigid, rather than keeping the previous
// frequency.
FixedJoint2D& FixedJoint2D::SetFrequency(float aHertz) {
    _frequency = std::isfinite(aHertz) ? std::max(0.0f, aHertz) : 0.0f;
    Rebuild();
    return *this;
}

FixedJoint2D& FixedJoint2D::SetDampingRatio(float aRatio) {
    _dampingRatio = std::isfinite(aRatio) ? std::clamp(aRatio, 0.0f, 1.0f) : 0.0f;
    Rebuild();
    return *this;
}

b2Joint* FixedJoint2D::Build(b2World& aWorld, b2Body& aConnected, b2Body& aOwn, Vec2 aWorldAnchor, Vec2 aWorldConnectedAnchor) {
    // Captured once and kept across rebuilds, so changing a setting after the bodies have drifted
    // does not make the drifted angle the new rest angle.
    if (!_hasReference) {
        _referenceAngle = aOwn.GetAngle() - aConnected.GetAngle();
        _hasReference = true;
    }
    b2WeldJointDef def;
    LinkBodies(def, aConnected, aWorldConnectedAnchor, aOwn, aWorldAnchor);
    def.referenceAngle = _referenceAngle;
    def.collideConnected = EnableCollision();
    // At 0 the definition keeps its default zero stiffness, which Box2D treats as rigid. Otherwise
    // hertz are converted using both bodies' inertia at build time.
    if (_frequency > 0.0f) {
        b2AngularStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, &aConnected, &aOwn);
    }
    return aWorld.CreateJoint(&def);
}

} // namespace Platform
