/*
 * Cleans an outline, turns it counter-clockwise and cuts it into convex pieces. SplitIntoConvex
 * first drops points that lie too close together, then keeps a small convex outline whole or hands
 * it to Triangulate, and finally discards the pieces that IsSolid finds too thin. The convexity
 * and ear tests read a positive cross product as a left turn, so the winding must be settled
 * before they run.
 */
#include "platform/physics/PolygonSplit.h"

#include <algorithm>
#include <cmath>

namespace Platform::PhysicsDetail {

namespace {

constexpr float MinimumThickness = 0.01f; // world units; the solver welds points closer than this
constexpr size_t MaxPieceVertices = 8;

// Shoelace sum, positive for counter-clockwise order: the unit square gives 1, and the same points
// reversed give -1.
float SignedArea(const std::vector<Vec2>& aPoints) {
    float twice = 0.0f;
    for (size_t i = 0; i < aPoints.size(); ++i) {
        twice += Vec2::Cross(aPoints[i], aPoints[(i + 1) % aPoints.size()]);
    }
    return twice * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& aPoints) {
    const size_t n = aPoints.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = aPoints[i];
        const Vec2 b = aPoints[(i + 1) % n];
        const Vec2 c = aPoints[(i + 2) % n];
        // A straight corner gives 0 and counts as not convex, so a square with an extra point
        // midway along one side is cut into three triangles.
        if (Vec2::Cross(b - a, c - b) <= 0.0f) {
            return false;
        }
    }
    return true;
}

bool InTriangle(Vec2 aP, Vec2 aA, Vec2 aB, Vec2 aC) {
    return Vec2::Cross(aB - aA, aP - aA) >= 0.0f && Vec2::Cross(aC - aB, aP - aB) >= 0.0f && Vec2::Cross(aA - aC, aP - aC) >= 0.0f;
}

/// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> aPoints) {
    std::vector<std::vector<Vec2>> triangles;
    // Each pass removes one point or breaks off, so n points need at most n - 3 passes; the guard
    // is only an upper bound.
    size_t guard = aPoints.size() * aPoints.size() + 8;
    while (aPoints.size() > 3 && guard-- > 0) {
        const size_t n = aPoints.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const Vec2 a = aPoints[(i + n - 1) % n];
            const Vec2 b = aPoints[i];
            const Vec2 c = aPoints[(i + 1) % n];
            if (Vec2::Cross(b - a, c - b) <= 0.0f) {
                continue; // reflex corner
            }
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                // InTriangle counts the border as inside, so the corner's own three points are
                // skipped; they would otherwise block every ear.
                if (j != i && j != (i + n - 1) % n && j != (i + 1) % n && InTriangle(aPoints[j], a, b, c)) {
                    empty = false;
                }
            }
            if (empty) {
                triangles.push_back({a, b, c});
                aPoints.erase(aPoints.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            break; // not a simple polygon; keep what was found
        }
    }
    if (aPoints.size() == 3) {
        triangles.push_back(aPoints);
    }
    return triangles;
}

} // namespace

bool IsSolid(const std::vector<Vec2>& aPiece) {
    if (aPiece.size() < 3) {
        return false;
    }
    const size_t n = aPiece.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = aPiece[i];
        const Vec2 b = aPiece[(i + 1) % n];
        const float length = Vec2::Distance(a, b);
        if (!(length > MinimumThickness)) {
            return false;
        }
        // Every other point must stand clear of this edge's line.
        float farthest = 0.0f;
        for (size_t j = 0; j < n; ++j) {
            // The cross product is edge length times height, so dividing leaves the distance to
            // the line: for (0,0), (2,0), (1,0.005) the first edge gives 0.01 / 2 = 0.005, which
            // is too thin.
            farthest = std::max(farthest, std::abs(Vec2::Cross(b - a, aPiece[j] - a)) / length);
        }
        if (farthest <= MinimumThickness) {
            return false;
        }
    }
    return true;
}

std::vector<std::vector<Vec2>> SplitIntoConvex(const std::vector<Vec2>& aPoints) {
    std::vector<Vec2> points;
    for (const Vec2& point : aPoints) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            return {};
        }
        // Compared with the last point kept, not the last one read, so a run of tiny steps still
        // adds a point once it has moved far enough.
        if (points.empty() || Vec2::Distance(points.back(), point) > MinimumThickness) {
            points.push_back(point);
        }
    }
    while (points.size() > 1 && Vec2::Distance(points.front(), points.back()) <= MinimumThickness) {
        points.pop_back();
    }
    if (points.size() < 3 || std::abs(SignedArea(points)) <= MinimumThickness * MinimumThickness) {
        return {};
    }
    if (SignedArea(points) < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
    std::vector<std::vector<Vec2>> pieces;
    if (points.size() <= MaxPieceVertices && IsConvex(points)) {
        pieces.push_back(points);
    } else {
        pieces = Triangulate(points);
    }
    std::erase_if(pieces, [](const std::vector<Vec2>& aPiece) { return !IsSolid(aPiece); });
    return pieces;
}

} // namespace Platform::PhysicsDetail
