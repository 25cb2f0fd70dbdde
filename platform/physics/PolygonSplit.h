#pragma once
// Used only inside platform/physics: cuts a simple polygon into pieces the solver accepts.
#include <vector>

#include "platform/core/Vec2.h"

namespace Platform::PhysicsDetail {

/// Counter-clockwise convex pieces of at most 8 points covering the simple polygon aPoints
/// (either winding): the polygon itself when it is convex and small enough, otherwise its
/// triangles. Pieces too thin for the solver are left out; empty when nothing usable remains.
[[nodiscard]] std::vector<std::vector<Vec2>> SplitIntoConvex(const std::vector<Vec2>& aPoints);

/// Whether the counter-clockwise piece is wide enough for the solver (no sliver, no repeated point).
[[nodiscard]] bool IsSolid(const std::vector<Vec2>& aPiece);

} // namespace Platform::PhysicsDetail
