/*
 * Turns points into a flat ribbon in the xy plane. BuildLineStrip measures the line, emits two
 * vertices across it at each point, then joins neighbouring pairs with two triangles. It appends
 * to the geometry it is given, so earlier content stays.
 */
#include "platform/render/LineGeometry.h"

#include <cmath>
#include <vector>

namespace Platform {
namespace {

Vec2 Perpendicular(const Vec2& aDirection) { return {-aDirection.y, aDirection.x}; }

Vec2 Direction(const Vec3& aFrom, const Vec3& aTo) {
    const Vec2 d(aTo.x - aFrom.x, aTo.y - aFrom.y);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Points that coincide in xy have no direction; the x axis stands in and avoids a division by
    // zero.
    return length > 1e-6f ? Vec2(d.x / length, d.y / length) : Vec2(1, 0);
}

} // namespace

void BuildLineStrip(Geometry2D& aOut, std::span<const Vec3> aPoints, const LineStyle& aStyle, bool aLoop) {
    const size_t count = aPoints.size();
    if (count < 2)
        return;
    // Distance along the line gives each point its share of width and colour.
    thread_local std::vector<float> along; // kept: a steady frame of trails and lines allocates nothing
    along.assign(count + 1, 0.0f);
    for (size_t i = 1; i < count; ++i)
        along[i] = along[i - 1] + (aPoints[i] - aPoints[i - 1]).Length();
    // A loop emits its first point again at the end, so width and colour run the full way round.
    const size_t total = aLoop ? count + 1 : count;
    if (aLoop)
        along[count] = along[count - 1] + (aPoints[0] - aPoints[count - 1]).Length();
    // A line without length divides by 1, which leaves every share at 0.
    const float length = along[total - 1] > 0 ? along[total - 1] : 1.0f;
    const auto base = static_cast<uint32_t>(aOut.Vertices.size());
    for (size_t k = 0; k < total; ++k) {
        const size_t i = k % count;
        const Vec3& p = aPoints[i];
        const bool hasPrevious = k > 0 || aLoop;
        const bool hasNext = k + 1 < total || aLoop;
        // Adding count before subtracting keeps the unsigned index from wrapping below zero.
        const Vec2 in = hasPrevious ? Direction(aPoints[(i + count - 1) % count], p) : Direction(p, aPoints[(i + 1) % count]);
        const Vec2 out = hasNext && k + 1 < total ? Direction(p, aPoints[(i + 1) % count]) : in;
        Vec2 normal = Perpendicular(in);
        float scale = 1.0f;
        if (hasPrevious && hasNext && k + 1 < total) {
            const Vec2 sum(in.x + out.x, in.y + out.y);
            const float sumLength = std::sqrt(sum.x * sum.x + sum.y * sum.y);
            // When the line doubles back the directions cancel out, and the plain normal is kept.
            if (sumLength > 1e-4f) {
                normal = Perpendicular(Vec2(sum.x / sumLength, sum.y / sumLength));
                // The cosine of half the turn: a right angle gives 0.707 and widens the join by
                // 1.41; from 120 degrees on, the factor stays at 2.
                const float cosine = normal.x * -in.y + normal.y * in.x;
                scale = std::min(2.0f, 1.0f / std::max(std::fabs(cosine), 0.5f));
            }
        }
        const float t = along[k] / length;
        const float half = (aStyle.StartWidth + (aStyle.EndWidth - aStyle.StartWidth) * t) * 0.5f * scale;
        const Color32 colour = Color32::FromColor(Color::LerpUnclamped(aStyle.StartColor, aStyle.EndColor, t));
        for (const float side : {-1.0f, 1.0f}) {
            Vertex v;
            v.X = p.x + normal.x * half * side, v.Y = p.y + normal.y * half * side, v.Z = p.z;
            v.U = t, v.V = side < 0 ? 0.0f : 1.0f;
            v.R = colour.r, v.G = colour.g, v.B = colour.b, v.A = colour.a;
            aOut.Vertices.push_back(v);
        }
    }
    for (uint32_t k = 0; k + 1 < total; ++k) {
        // Each point owns two vertices. With base 0 and k 1, a is 2 and the triangles are 2, 4, 5
        // and 2, 5, 3.
        const uint32_t a = base + k * 2;
        for (uint32_t i : {a, a + 2, a + 3, a, a + 3, a + 1})
            aOut.Indices.push_back(i);
    }
}

} // namespace Platform
