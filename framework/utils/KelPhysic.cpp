/*
 * Measures 2D contacts and pushes bodies away from a point, keeping nothing between calls. The
 * component overloads unwrap their bodies and colliders: the measure passes on to the Body2D
 * overload, or works out the body-less case itself when there is no collider. Both explosion
 * overloads end in Push and differ only in where the body's 3D position comes from.
 */
#include "framework/utils/KelPhysic.h"

#include <cmath>

#include "platform/physics/Body2D.h"
#include "platform/physics/Body2DComponent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collider2DComponent.h"
#include "platform/scene/Transform.h"

namespace Kelmont {

float KelPhysic::GetCollisionForce(const Platform::Body2D& aBody, const Platform::Collider2D& aCollider) {
    const Platform::Vec2 velocity = aBody.Velocity();
    const float m1 = aBody.Mass();
    Platform::Vec2 dv = velocity;
    float m2 = 1.0f;
    if (const Platform::Body2D* other = aCollider.AttachedBody()) {
        dv = velocity - other->Velocity();
        m2 = other->Mass();
    }
    // Masses 2 and 3 with dv (4, -5) give 3 x 2 x 20 = 120.
    return std::fabs(m2 * (m1 * (std::fabs(dv.x) * std::fabs(dv.y))));
}

namespace {

void Push(Platform::Body2D& aBody, const Platform::Vec3& aBodyPosition, const Platform::Vec3& aPosition, float aForce, float aRadius) {
    const Platform::Vec3 d = aBodyPosition - aPosition;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // At the centre there is no direction to push in, and dividing by a zero distance would give
    // NaN, so the force becomes zero. Elsewhere a depth offset weakens the push: d = (3, 0, 4) has
    // distance 5 and direction (0.6, 0), so radius 10 and force 100 give 0.5 x 0.6 x 100 = 30
    // along x.
    const Platform::Vec2 direction = distance > 0.00001f ? Platform::Vec2(d.x / distance, d.y / distance) : Platform::Vec2();
    float k = 1.0f - distance / aRadius;
    // Beyond the radius k would turn negative and pull the body inwards.
    if (k <= 0.0f) {
        k = 0.0f;
    }
    aBody.AddForce({k * direction.x * aForce, k * direction.y * aForce}, Platform::ForceMode2D::Force);
}

} // namespace

void KelPhysic::AddExplosionForce(Platform::Body2D& aBody, const Platform::Vec3& aPosition, float aForce, float aRadius, float aBodyZ) {
    const Platform::Vec2 at = aBody.Position();
    Push(aBody, {at.x, at.y, aBodyZ}, aPosition, aForce, aRadius);
}

float KelPhysic::GetCollisionForce(Platform::Body2DComponent& aBody, const Platform::Collider2DComponent& aCollider) {
    const Platform::Body2D& body = aBody.Body();
    if (const Platform::Collider2D* collider = aCollider.TryCollider()) {
        return GetCollisionForce(body, *collider);
    }
    const Platform::Vec2 v = body.Velocity();
    return std::fabs(1.0f * (body.Mass() * (std::fabs(v.x) * std::fabs(v.y))));
}

void KelPhysic::AddExplosionForce(Platform::Body2DComponent& aBody, const Platform::Vec3& aPosition, float aForce, float aRadius) {
    Push(aBody.Body(), aBody.GetTransform().Position(), aPosition, aForce, aRadius);
}

} // namespace Kelmont
