/*
 * Holds unscaled shape values for four collider components and passes them, multiplied by the
 * object's scale, to the physics world. MakeCollider does this when a collider is created; the
 * setters store the new value first, then push the scaled one to the collider if TryCollider
 * returns one. A value set earlier is therefore picked up at creation. Describe names each
 * component and marks its shape field as serialized.
 */
#include "platform/physics/ShapeComponents2D.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {
// Scales each axis separately and works on a copy, so repeated calls start from the unscaled
// points and scale does not pile up.
std::vector<Vec2> Scaled(const std::vector<Vec2>& aPoints, Vec2 aScale) {
    std::vector<Vec2> scaled;
    scaled.reserve(aPoints.size());
    for (const Vec2& point : aPoints) {
        scaled.push_back({point.x * aScale.x, point.y * aScale.y});
    }
    return scaled;
}
} // namespace

void BoxCollider2DComponent::Describe(TypeBuilder<BoxCollider2DComponent>& aType) {
    aType.Base<Collider2DComponent>().Name("BoxCollider2D");
    aType.Field("size", &BoxCollider2DComponent::size).Serialized();
}

Collider2D& BoxCollider2DComponent::MakeCollider(PhysicsWorld& aWorld, Body2D* aBody, Vec2 aScale) {
    return aWorld.CreateBoxCollider(aBody, {size.x * aScale.x, size.y * aScale.y});
}

BoxCollider2DComponent& BoxCollider2DComponent::SetSize(Vec2 aSize) {
    size = aSize;
    // The cast fits because MakeCollider above creates a BoxCollider2D; the other setters here
    // rely on the same pairing.
    if (auto* box = static_cast<BoxCollider2D*>(TryCollider())) {
        const Vec2 scale = Scale2D();
        box->SetSize({aSize.x * scale.x, aSize.y * scale.y});
    }
    return *this;
}

void CircleCollider2DComponent::Describe(TypeBuilder<CircleCollider2DComponent>& aType) {
    aType.Base<Collider2DComponent>().Name("CircleCollider2D");
    aType.Field("radius", &CircleCollider2DComponent::radius).Serialized();
}

Collider2D& CircleCollider2DComponent::MakeCollider(PhysicsWorld& aWorld, Body2D* aBody, Vec2 aScale) {
    // A circle has one radius, so one factor is used: radius 0.5 with scale (2, 3) becomes 1.5.
    // SetRadius must follow the same rule, or a resized circle would differ from a newly created
    // one.
    return aWorld.CreateCircleCollider(aBody, radius * std::max(aScale.x, aScale.y));
}

CircleCollider2DComponent& CircleCollider2DComponent::SetRadius(float aRadius) {
    radius = aRadius;
    if (auto* circle = static_cast<CircleCollider2D*>(TryCollider())) {
        const Vec2 scale = Scale2D();
        circle->SetRadius(aRadius * std::max(scale.x, scale.y));
    }
    return *this;
}

void PolygonCollider2DComponent::Describe(TypeBuilder<PolygonCollider2DComponent>& aType) {
    aType.Base<Collider2DComponent>().Name("PolygonCollider2D");
    aType.Field("points", &PolygonCollider2DComponent::points).Serialized();
}

Collider2D& PolygonCollider2DComponent::MakeCollider(PhysicsWorld& aWorld, Body2D* aBody, Vec2 aScale) {
    return aWorld.CreatePolygonCollider(aBody, Scaled(points, aScale));
}

PolygonCollider2DComponent& PolygonCollider2DComponent::SetPoints(std::vector<Vec2> aPoints) {
    points = std::move(aPoints);
    if (auto* polygon = static_cast<PolygonCollider2D*>(TryCollider())) {
        // Reads the member, since aPoints has been moved from by now.
        polygon->SetPoints(Scaled(points, Scale2D()));
    }
    return *this;
}

void EdgeCollider2DComponent::Describe(TypeBuilder<EdgeCollider2DComponent>& aType) {
    aType.Base<Collider2DComponent>().Name("EdgeCollider2D");
    aType.Field("points", &EdgeCollider2DComponent::points).Serialized();
}

Collider2D& EdgeCollider2DComponent::MakeCollider(PhysicsWorld& aWorld, Body2D* aBody, Vec2 aScale) {
    return aWorld.CreateEdgeCollider(aBody, Scaled(points, aScale));
}

EdgeCollider2DComponent& EdgeCollider2DComponent::SetPoints(std::vector<Vec2> aPoints) {
    points = std::move(aPoints);
    if (auto* edge = static_cast<EdgeCollider2D*>(TryCollider())) {
        edge->SetPoints(Scaled(points, Scale2D()));
    }
    return *this;
}

} // namespace Platform

// These stand outside the namespace, so the types are written with their full names.
PLATFORM_REGISTER_TYPE(Platform::BoxCollider2DComponent)
PLATFORM_REGISTER_TYPE(Platform::CircleCollider2DComponent)
PLATFORM_REGISTER_TYPE(Platform::PolygonCollider2DComponent)
PLATFORM_REGISTER_TYPE(Platform::EdgeCollider2DComponent)
