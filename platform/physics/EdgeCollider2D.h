#pragma once
#include "platform/physics/FluentCollider2D.h"

namespace Platform {

/// An open line through `Points` (two-sided segments), moved by the offset.
class EdgeCollider2D : public FluentCollider2D<EdgeCollider2D> {
public:
    [[nodiscard]] const std::vector<Vec2>& Points() const { return _points; }
    /// At least 2 points; otherwise the collider keeps no shape and warns.
    EdgeCollider2D& SetPoints(std::vector<Vec2> aPoints);

private:
    friend class PhysicsWorld;
    EdgeCollider2D(PhysicsWorld& aWorld, Body2D* aBody, uint32_t aId, std::vector<Vec2> aPoints);
    void MakeShapes(std::vector<std::unique_ptr<b2Shape>>& aShapes, const ShapeFrame& aFrame) const override;
    std::vector<Vec2> _points;
};

} // namespace Platform
