/*
 * Supplies a circle collider's geometry as one Box2D circle. The radius is checked on the way in,
 * at construction and in SetRadius, so MakeShapes uses it as it is.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/core/LogSink.h"
#include "platform/physics/B2Convert.h"

namespace Platform {

namespace {
constexpr float MinimumRadius = 0.001f; // world units

// An infinite radius falls back to the minimum too, not to some large value.
float Checked(float aRadius) {
    if (std::isfinite(aRadius) && aRadius >= MinimumRadius) {
        return aRadius;
    }
    LogSink::Write(LogSeverity::Warning, "[CircleCollider2D] Radius " + std::to_string(aRadius) + " is too small; 0.001 used");
    return MinimumRadius;
}
} // namespace

CircleCollider2D::CircleCollider2D(PhysicsWorld& aWorld, Body2D* aBody, uint32_t aId, float aRadius)
    : FluentCollider2D(aWorld, aBody, Kind::Circle, aId), _radius(Checked(aRadius)) {}

CircleCollider2D& CircleCollider2D::SetRadius(float aRadius) {
    const float radius = Checked(aRadius);
    // Compares after the check, so setting -1 and then -2 rebuilds at most once: both become
    // 0.001.
    if (radius != _radius) {
        _radius = radius;
        Rebuild();
    }
    return *this;
}

void CircleCollider2D::MakeShapes(std::vector<std::unique_ptr<b2Shape>>& aShapes, const ShapeFrame& aFrame) const {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = _radius;
    // Only the centre goes through the frame; a circle looks the same at every angle.
    circle->m_p = PhysicsDetail::ToB2(aFrame.Apply({0.0f, 0.0f}));
    aShapes.push_back(std::move(circle));
}

} // namespace Platform
