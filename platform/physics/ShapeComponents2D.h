#pragma once
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2DComponent.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace Platform {

/// A box collider component ("BoxCollider2D" in scene files).
class BoxCollider2DComponent : public Collider2DComponent {
public:
    Vec2 size{1.0f, 1.0f}; // before scaling, > 0

    [[nodiscard]] BoxCollider2D* Box() { return static_cast<BoxCollider2D*>(Collider()); }
    BoxCollider2DComponent& SetSize(Vec2 aSize);
    static void Describe(TypeBuilder<BoxCollider2DComponent>& aType);

protected:
    Collider2D& MakeCollider(PhysicsWorld& aWorld, Body2D* aBody, Vec2 aScale) override;
};

/// A circle collider component ("CircleCollider2D"); scaled by the larger of the two scales.
class CircleCollider2DComponent : public Collider2DComponent {
public:
    float radius = 0.5f; // before scaling, > 0

    [[nodiscard]] CircleCollider2D* Circle() { return static_cast<CircleCollider2D*>(Collider()); }
    CircleCollider2DComponent& SetRadius(float aRadius);
    static void Describe(TypeBuilder<CircleCollider2DComponent>& aType);

protected:
    Collider2D& MakeCollider(PhysicsWorld& aWorld, Body2D* aBody, Vec2 aScale) override;
};

/// A polygon collider component ("PolygonCollider2D"): one simple outline.
class PolygonCollider2DComponent : public Collider2DComponent {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    [[nodiscard]] PolygonCollider2D* Polygon() { return static_cast<PolygonCollider2D*>(Collider()); }
    PolygonCollider2DComponent& SetPoints(std::vector<Vec2> aPoints);
    static void Describe(TypeBuilder<PolygonCollider2DComponent>& aType);

protected:
    Collider2D& MakeCollider(PhysicsWorld& aWorld, Body2D* aBody, Vec2 aScale) override;
};

/// An edge collider component ("EdgeCollider2D"): an open line of segments.
class EdgeCollider2DComponent : public Collider2DComponent {
public:
    std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

    [[nodiscard]] EdgeCollider2D* Edge() { return static_cast<EdgeCollider2D*>(Collider()); }
    EdgeCollider2DComponent& SetPoints(std::vector<Vec2> aPoints);
    static void Describe(TypeBuilder<EdgeCollider2DComponent>& aType);

protected:
    Collider2D& MakeCollider(PhysicsWorld& aWorld, Body2D* aBody, Vec2 aScale) override;
};

} // namespace Platform
