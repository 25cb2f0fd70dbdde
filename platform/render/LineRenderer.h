#pragma once
#include <vector>

#include "platform/render/LineGeometry.h"
#include "platform/render/Renderer.h"

namespace Platform {

/// A line through points, in world space or the object's space.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f; // world units
    float endWidth = 0.1f;   // world units
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool loop = false;
    bool useWorldSpace = true;

    LineRenderer& SetPositions(std::vector<Vec3> aPositions) {
        positions = std::move(aPositions);
        return *this;
    }
    [[nodiscard]] int PositionCount() const { return static_cast<int>(positions.size()); }
    void Collect(const Camera& aCamera, RenderQueue& aQueue) override;
    static void Describe(TypeBuilder<LineRenderer>& aType);
};

} // namespace Platform
