#pragma once
#include "platform/physics/FluentCollider2D.h"

namespace Platform {

/// A simple polygon (either winding) in the collider's frame, moved by the offset. Convex
/// outlines of up to 8 points are one shape; others are cut into triangles.
class PolygonCollider2D : public FluentCollider2D<PolygonCollider2D> {
public:
    [[nodiscard]] const std::vector<Vec2>& Points() const { return _points; }
    /// At least 3 points with a non-zero area; otherwise the collider keeps no shape and warns.
    PolygonCollider2D& SetPoints(std::vector<Vec2> aPoints);

private:
    friend class PhysicsWorld;
    PolygonCollider2D(PhysicsWorld& aWorld, Body2D* aBody, uint32_t aId, std::vector<Vec2> aPoints);
    void MakeShapes(std::vector<std::unique_ptr<b2Shape>>& aShapes, const ShapeFrame& aFrame) const override;
    std::vector<Vec2> _points;
};

} // namespace Platform
