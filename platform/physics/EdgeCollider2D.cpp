/*
 * Builds a chain of separate two-sided Box2D edges from a list of points. SetPoints replaces the
 * list and triggers Rebuild, which calls back into MakeShapes.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/core/LogSink.h"
#include "platform/physics/B2Convert.h"

namespace Platform {

// Only stores the points; fixtures appear with the first Rebuild.
EdgeCollider2D::EdgeCollider2D(PhysicsWorld& aWorld, Body2D* aBody, uint32_t aId, std::vector<Vec2> aPoints)
    : FluentCollider2D(aWorld, aBody, Kind::Edge, aId), _points(std::move(aPoints)) {}

// Rebuilds on each call, even when the points are the same as before.
EdgeCollider2D& EdgeCollider2D::SetPoints(std::vector<Vec2> aPoints) {
    _points = std::move(aPoints);
    Rebuild();
    return *this;
}

void EdgeCollider2D::MakeShapes(std::vector<std::unique_ptr<b2Shape>>& aShapes, const ShapeFrame& aFrame) const {
    if (_points.size() < 2) {
        LogSink::Write(LogSeverity::Warning, "[EdgeCollider2D] `" + Name() + "` needs at least 2 points; it has no shape");
        return;
    }
    // N points give at most N - 1 edges. For (0, 0), (1, 0), (1, 0) the first edge is kept and the
    // second, of zero length, is skipped without affecting the others.
    for (size_t i = 1; i < _points.size(); ++i) {
        const Vec2 from = aFrame.Apply(_points[i - 1]);
        const Vec2 to = aFrame.Apply(_points[i]);
        if ((to - from).SqrLength() <= b2_linearSlop * b2_linearSlop || !PhysicsDetail::IsFinite(from) || !PhysicsDetail::IsFinite(to)) {
            continue; // too short for the solver
        }
        auto edge = std::make_unique<b2EdgeShape>();
        // The frame has already applied offset and local pose, so the edge is in the host body's
        // coordinates.
        edge->SetTwoSided(PhysicsDetail::ToB2(from), PhysicsDetail::ToB2(to));
        aShapes.push_back(std::move(edge));
    }
}

} // namespace Platform
