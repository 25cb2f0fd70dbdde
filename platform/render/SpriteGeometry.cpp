/*
 * Builds vertices and indices for sprites drawn whole, sliced by their borders, or partly filled.
 * Simple, Sliced and the straight fills reduce to AddQuad, while the radial fill writes its own
 * triangle fan. Everything is appended, so several pieces can share one Geometry2D, with indices
 * counted from the vertices already there.
 */
#include "platform/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathFunctions.h"
#include "platform/render/Sprite.h"

namespace Platform {
namespace {

Vertex MakeVertex(float aX, float aY, float aU, float aV, const Color32& aColour) {
    Vertex v;
    v.X = aX, v.Y = aY, v.U = aU, v.V = aV;
    v.R = aColour.r, v.G = aColour.g, v.B = aColour.b, v.A = aColour.a;
    return v;
}

} // namespace

// A rectangle with no width or height adds nothing, which lets callers pass empty cells freely.
void Geometry2D::AddQuad(const Rect& aRect, const Rect& aUv, const Color32& aColour) {
    if (aRect.width == 0 || aRect.height == 0)
        return;
    const auto base = static_cast<uint32_t>(Vertices.size());
    Vertices.push_back(MakeVertex(aRect.XMin(), aRect.YMin(), aUv.XMin(), aUv.YMin(), aColour));
    Vertices.push_back(MakeVertex(aRect.XMax(), aRect.YMin(), aUv.XMax(), aUv.YMin(), aColour));
    Vertices.push_back(MakeVertex(aRect.XMax(), aRect.YMax(), aUv.XMax(), aUv.YMax(), aColour));
    Vertices.push_back(MakeVertex(aRect.XMin(), aRect.YMax(), aUv.XMin(), aUv.YMax(), aColour));
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        Indices.push_back(base + i);
}

// Changes the positions in place and covers every vertex held, so a second call applies its matrix
// on top of the first.
void Geometry2D::Transform(const Mat4& aMatrix) {
    for (Vertex& v : Vertices) {
        const Vec3 p = aMatrix.MultiplyPoint3x4({v.X, v.Y, v.Z});
        v.X = p.x, v.Y = p.y, v.Z = p.z;
    }
}

namespace SpriteGeometry {

void Simple(Geometry2D& aOut, const Sprite& aSprite, const Rect& aRect, const Color32& aColour, bool aFlipX, bool aFlipY) {
    Rect uv = aSprite.UvRect();
    // Flipping mirrors the texture coordinates and leaves the positions alone: x 0.25 with width
    // 0.5 becomes x 0.75 with width -0.5.
    if (aFlipX)
        uv = Rect(uv.XMax(), uv.y, -uv.width, uv.height);
    if (aFlipY)
        uv = Rect(uv.x, uv.YMax(), uv.width, -uv.height);
    aOut.AddQuad(aRect, uv, aColour);
}

void Sliced(Geometry2D& aOut, const Sprite& aSprite, const Rect& aRect, const Color32& aColour, float aUnitsPerPixel) {
    if (!aSprite.HasBorder()) {
        Simple(aOut, aSprite, aRect, aColour);
        return;
    }
    const Rect uv = aSprite.UvRect();
    const Rect& pixels = aSprite.TextureRect();
    const Vec4& border = aSprite.Border(); // left, bottom, right, top
    float left = border.x * aUnitsPerPixel, right = border.z * aUnitsPerPixel;
    float bottom = border.y * aUnitsPerPixel, top = border.w * aUnitsPerPixel;
    const float width = std::fabs(aRect.width), height = std::fabs(aRect.height);
    // Borders wider than the target are shrunk together, keeping their ratio, so they do not
    // overlap: 30 and 10 in a width of 20 give k = 0.5, hence 15 and 5.
    if (left + right > width && left + right > 0) {
        const float k = width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > height && bottom + top > 0) {
        const float k = height / (bottom + top);
        bottom *= k, top *= k;
    }
    const float xs[4] = {aRect.XMin(), aRect.XMin() + left, aRect.XMax() - right, aRect.XMax()};
    const float ys[4] = {aRect.YMin(), aRect.YMin() + bottom, aRect.YMax() - top, aRect.YMax()};
    // Texture cuts use the border in pixels, untouched by the shrinking above, so a squeezed
    // border still shows its whole picture. A border of 8 in a rectangle 32 pixels wide cuts at a
    // quarter of the uv width.
    const float us[4] = {uv.XMin(), uv.XMin() + uv.width * (border.x / pixels.width), uv.XMax() - uv.width * (border.z / pixels.width),
                         uv.XMax()};
    const float vs[4] = {uv.YMin(), uv.YMin() + uv.height * (border.y / pixels.height), uv.YMax() - uv.height * (border.w / pixels.height),
                         uv.YMax()};
    // The four cuts on each axis bound nine cells. A side without a border gives cells of no size,
    // which AddQuad drops.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            aOut.AddQuad(Rect::MinMax(xs[column], ys[row], xs[column + 1], ys[row + 1]),
                         Rect::MinMax(us[column], vs[row], us[column + 1], vs[row + 1]), aColour);
        }
    }
}

void Filled(Geometry2D& aOut, const Sprite& aSprite, const Rect& aRect, const Color32& aColour, FillMethod aMethod, float aAmount,
            bool aInvert) {
    const float amount = std::clamp(aAmount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    const Rect uv = aSprite.UvRect();
    if (aMethod == FillMethod::Horizontal || aMethod == FillMethod::Vertical) {
        Rect r = aRect;
        Rect t = uv;
        if (aMethod == FillMethod::Horizontal) {
            // Position and texture shrink by the same fraction, so the picture is cropped, not
            // squeezed. At 0.25 a width of 100 becomes 25, and inverting moves that strip to the
            // far edge.
            r.width *= amount, t.width *= amount;
            if (aInvert)
                r.x = aRect.XMax() - r.width, t.x = uv.XMax() - t.width;
        } else {
            r.height *= amount, t.height *= amount;
            if (aInvert)
                r.y = aRect.YMax() - r.height, t.y = uv.YMax() - t.height;
        }
        aOut.AddQuad(r, t, aColour);
        return;
    }
    // Radial: a fan from the centre, clockwise from twelve o'clock, its rim walked along the
    // rectangle's edge so the corners stay square.
    const Vec2 centre = aRect.Center();
    const auto base = static_cast<uint32_t>(aOut.Vertices.size());
    // Angle 0 points up. The ray stops at the nearer of the side and the top or bottom edge: at 45
    // degrees in a 100 by 100 rectangle both lie about 70.7 away, which is the corner. A ray
    // parallel to an edge gets a huge distance so the other one decides. Inverting mirrors x, so
    // the fan runs anticlockwise.
    auto pointAt = [&](float aAngle) {
        const float dx = std::sin(aAngle), dy = std::cos(aAngle);
        const float sx = std::fabs(dx) > 1e-6f ? (aRect.width * 0.5f) / std::fabs(dx) : 1e9f;
        const float sy = std::fabs(dy) > 1e-6f ? (aRect.height * 0.5f) / std::fabs(dy) : 1e9f;
        const float s = std::min(sx, sy);
        const float x = centre.x + dx * s * (aInvert ? -1.0f : 1.0f), y = centre.y + dy * s;
        const float u = uv.x + (x - aRect.x) / aRect.width * uv.width, v = uv.y + (y - aRect.y) / aRect.height * uv.height;
        return MakeVertex(x, y, u, v, aColour);
    };
    aOut.Vertices.push_back(MakeVertex(centre.x, centre.y, uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f, aColour));
    // A full turn takes 64 steps and a quarter 16, with at least 2 for small amounts. The loop
    // adds one more rim point than steps, since both ends are needed.
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64.0f)));
    for (int i = 0; i <= steps; ++i)
        aOut.Vertices.push_back(pointAt(2.0f * Math::Pi * amount * static_cast<float>(i) / steps));
    // The centre sits at base and the rim starts at base + 1, so triangle i joins the centre to
    // rim points i and i + 1.
    for (int i = 0; i < steps; ++i) {
        aOut.Indices.push_back(base);
        aOut.Indices.push_back(base + 1 + static_cast<uint32_t>(i));
        aOut.Indices.push_back(base + 2 + static_cast<uint32_t>(i));
    }
}

} // namespace SpriteGeometry
} // namespace Platform
