/*
 * Supplies a box collider's geometry as one Box2D polygon. Sizes pass through Checked both at
 * construction and in SetSize, so MakeShapes can rely on finite sides of at least 0.001. SetSize
 * rebuilds only when the checked size really differs.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/LogSink.h"
#include "platform/physics/B2Convert.h"

namespace Platform {

namespace {
constexpr float MinimumSide = 0.001f; // world units

// Each side is corrected by itself: (2, -1) becomes (2, 0.001). NaN and infinity also end at the
// minimum.
Vec2 Checked(Vec2 aSize) {
    if (aSize.x >= MinimumSide && aSize.y >= MinimumSide && std::isfinite(aSize.x) && std::isfinite(aSize.y)) {
        return aSize;
    }
    LogSink::Write(LogSeverity::Warning, "[BoxCollider2D] Size (" + std::to_string(aSize.x) + ", " + std::to_string(aSize.y) +
                                             ") is too small; sides raised to 0.001");
    return {std::isfinite(aSize.x) && aSize.x > MinimumSide ? aSize.x : MinimumSide,
            std::isfinite(aSize.y) && aSize.y > MinimumSide ? aSize.y : MinimumSide};
}
} // namespace

BoxCollider2D::BoxCollider2D(PhysicsWorld& aWorld, Body2D* aBody, uint32_t aId, Vec2 aSize)
    : FluentCollider2D(aWorld, aBody, Kind::Box, aId), _size(Checked(aSize)) {}

BoxCollider2D& BoxCollider2D::SetSize(Vec2 aSize) {
    const Vec2 size = Checked(aSize);
    if (!size.ExactlyEquals(_size)) {
        _size = size;
        Rebuild();
    }
    return *this;
}

void BoxCollider2D::MakeShapes(std::vector<std::unique_ptr<b2Shape>>& aShapes, const ShapeFrame& aFrame) const {
    auto box = std::make_unique<b2PolygonShape>();
    // Box2D takes half sides, so a size of (2, 1) is passed as 1 and 0.5. Applying the frame to
    // the origin gives the box's centre.
    box->SetAsBox(_size.x * 0.5f, _size.y * 0.5f, PhysicsDetail::ToB2(aFrame.Apply({0.0f, 0.0f})), aFrame.AngleRadians());
    aShapes.push_back(std::move(box));
}

} // namespace Platform
