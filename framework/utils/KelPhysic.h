#pragma once
#include "platform/core/Vec3.h"

namespace Platform {
class Body2D;
class Body2DComponent;
class Collider2D;
class Collider2DComponent;
} // namespace Platform

namespace Kelmont {

/// A collision-force measure and an explosion push for 2D rigid bodies.
struct KelPhysic {
    /// m2 x m1 x |dv.x| x |dv.y|, dv the body's velocity relative to the collider's body (or
    /// its own velocity, m2 = 1, against a collider without one): the product of the two
    /// velocity components' magnitudes, so a contact moving along one axis only measures 0.
    [[nodiscard]] static float GetCollisionForce(const Platform::Body2D& aBody, const Platform::Collider2D& aCollider);

    /// Pushes the body away from aPosition with the continuous force (k x dir x aForce), k falling
    /// linearly from 1 at the centre to 0 at aRadius and beyond. The distance is taken in 3D, the
    /// body standing at its 2D position with depth aBodyZ (its scene object's z). A zero radius
    /// is not guarded (IEEE results).
    static void AddExplosionForce(Platform::Body2D& aBody, const Platform::Vec3& aPosition, float aForce, float aRadius,
                                  float aBodyZ = 0.0f);

    /// The same for the components of scene objects; the body stands at its object's 3D
    /// position. A collider not made yet (its object was never active) measures as body-less.
    [[nodiscard]] static float GetCollisionForce(Platform::Body2DComponent& aBody, const Platform::Collider2DComponent& aCollider);
    static void AddExplosionForce(Platform::Body2DComponent& aBody, const Platform::Vec3& aPosition, float aForce, float aRadius);
};

} // namespace Kelmont
