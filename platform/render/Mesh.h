#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Platform {

/// Triangles in local space: positions, optional texture coordinates and colours (one each per
/// vertex when present), indices in threes.
class Mesh : public Object {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;

    void Clear() { vertices.clear(), uv.clear(), colors.clear(), triangles.clear(); }
    /// Indices outside the vertex list or a count not divisible by three (the rest is dropped).
    [[nodiscard]] bool IsValid() const;
};

} // namespace Platform
