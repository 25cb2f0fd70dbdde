#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color32.h"
#include "platform/core/Mat4.h"
#include "platform/core/Rect.h"
#include "platform/render/DrawBatch.h"

namespace Platform {

class Sprite;

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

/// Triangles in a local 2D space, ready to be moved by a world matrix and queued.
struct Geometry2D {
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    void Clear() { Vertices.clear(), Indices.clear(); }
    /// Appends a quad from local rectangle aRect with texture rectangle aUv.
    void AddQuad(const Rect& aRect, const Rect& aUv, const Color32& aColour);
    /// Moves every vertex by aMatrix.
    void Transform(const Mat4& aMatrix);
};

/// Builds sprite shapes. aRect is the rectangle the sprite fills in local units; flips mirror
/// the picture inside it.
namespace SpriteGeometry {

void Simple(Geometry2D& aOut, const Sprite& aSprite, const Rect& aRect, const Color32& aColour, bool aFlipX = false, bool aFlipY = false);

/// Nine slices: the borders keep their size (sprite pixels times aUnitsPerPixel), the middle
/// stretches. Borders larger than the rectangle are scaled down to fit.
void Sliced(Geometry2D& aOut, const Sprite& aSprite, const Rect& aRect, const Color32& aColour, float aUnitsPerPixel);

/// Only part of the sprite, aAmount 0..1: from the left (or the right when aInvert), from the
/// bottom (or top), or a pie clockwise from the top.
void Filled(Geometry2D& aOut, const Sprite& aSprite, const Rect& aRect, const Color32& aColour, FillMethod aMethod, float aAmount,
            bool aInvert = false);

} // namespace SpriteGeometry
} // namespace Platform
