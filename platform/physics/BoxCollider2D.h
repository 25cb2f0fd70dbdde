#pragma once
#include "platform/physics/FluentCollider2D.h"

namespace Platform {

/// An axis-aligned box (in the collider's frame) of `Size`, centred on the offset.
class BoxCollider2D : public FluentCollider2D<BoxCollider2D> {
public:
    [[nodiscard]] Vec2 Size() const { return _size; }
    /// Both sides > 0; smaller values are raised to 0.001 with a warning.
    BoxCollider2D& SetSize(Vec2 aSize);

private:
    friend class PhysicsWorld;
    BoxCollider2D(PhysicsWorld& aWorld, Body2D* aBody, uint32_t aId, Vec2 aSize);
    void MakeShapes(std::vector<std::unique_ptr<b2Shape>>& aShapes, const ShapeFrame& aFrame) const override;
    Vec2 _size{1.0f, 1.0f};
};

} // namespace Platform
