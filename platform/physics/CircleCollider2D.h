#pragma once
#include "platform/physics/FluentCollider2D.h"

namespace Platform {

/// A circle of `Radius` centred on the offset.
class CircleCollider2D : public FluentCollider2D<CircleCollider2D> {
public:
    [[nodiscard]] float Radius() const { return _radius; }
    /// > 0; smaller values are raised to 0.001 with a warning.
    CircleCollider2D& SetRadius(float aRadius);

private:
    friend class PhysicsWorld;
    CircleCollider2D(PhysicsWorld& aWorld, Body2D* aBody, uint32_t aId, float aRadius);
    void MakeShapes(std::vector<std::unique_ptr<b2Shape>>& aShapes, const ShapeFrame& aFrame) const override;
    float _radius = 0.5f;
};

} // namespace Platform
