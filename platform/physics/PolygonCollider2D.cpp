/*
 * Turns a polygon outline into the Box2D shapes of one collider. The points are kept in the
 * collider's own frame; MakeShapes places them with the frame it is given, has SplitIntoConvex cut
 * them, and appends one shape per piece. SetPoints replaces the outline and calls Rebuild.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/core/LogSink.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/PolygonSplit.h"

namespace Platform {

PolygonCollider2D::PolygonCollider2D(PhysicsWorld& aWorld, Body2D* aBody, uint32_t aId, std::vector<Vec2> aPoints)
    : FluentCollider2D(aWorld, aBody, Kind::Polygon, aId), _points(std::move(aPoints)) {}

PolygonCollider2D& PolygonCollider2D::SetPoints(std::vector<Vec2> aPoints) {
    _points = std::move(aPoints);
    Rebuild();
    return *this;
}

void PolygonCollider2D::MakeShapes(std::vector<std::unique_ptr<b2Shape>>& aShapes, const ShapeFrame& aFrame) const {
    std::vector<Vec2> placed;
    placed.reserve(_points.size());
    for (const Vec2& point : _points) {
        placed.push_back(aFrame.Apply(point));
    }
    // Splitting comes after placing, so the thickness limits in SplitIntoConvex measure the final
    // size. Pieces have 3 to 8 points, which fit the vertex array below.
    const auto pieces = PhysicsDetail::SplitIntoConvex(placed);
    if (pieces.empty()) {
        LogSink::Write(LogSeverity::Warning,
                       "[PolygonCollider2D] `" + Name() + "` needs at least 3 points around an area; it has no shape");
        return;
    }
    for (const auto& piece : pieces) {
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) {
            vertices[i] = PhysicsDetail::ToB2(piece[i]);
        }
        auto polygon = std::make_unique<b2PolygonShape>();
        polygon->Set(vertices, static_cast<int32>(piece.size()));
        aShapes.push_back(std::move(polygon));
    }
}

} // namespace Platform
