#pragma once
#include <span>

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/render/SpriteGeometry.h"

namespace Platform {

/// Width and colour along a line, from its start (0) to its end (1).
struct LineStyle {
    float StartWidth = 0.1f; // world units
    float EndWidth = 0.1f;   // world units
    Color StartColor = Color::White();
    Color EndColor = Color::White();
};

/// A strip of quads along the points, facing the viewer (in the xy plane), with mitred joins
/// (limited to twice the width so sharp turns do not spike). Fewer than two points give nothing.
void BuildLineStrip(Geometry2D& aOut, std::span<const Vec3> aPoints, const LineStyle& aStyle, bool aLoop = false);

} // namespace Platform
