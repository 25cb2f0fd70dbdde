/*
 * Turns the stored points into a ribbon for the render queue, taking them to world space first
 * when they are relative to the object, and describes the fields for serialization.
 */
#include "platform/render/LineRenderer.h"

#include "platform/scene/Transform.h"

namespace Platform {

void LineRenderer::Collect(const Camera& aCamera, RenderQueue& aQueue) {
    // Leaves before Queue is called, since such a line has no geometry to add.
    if (positions.size() < 2)
        return;
    Geometry2D& geometry = Queue(aCamera, aQueue, nullptr);
    if (useWorldSpace) {
        BuildLineStrip(geometry, positions, LineStyle{startWidth, endWidth, startColor, endColor}, loop);
        return;
    }
    // Only the points are transformed. The widths stay in world units, so scaling the object makes
    // the line longer but not thicker.
    const Mat4 world = GetTransform().LocalToWorld();
    std::vector<Vec3> points;
    points.reserve(positions.size());
    for (const Vec3& p : positions)
        points.push_back(world.MultiplyPoint3x4(p));
    BuildLineStrip(geometry, points, LineStyle{startWidth, endWidth, startColor, endColor}, loop);
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& aType) {
    aType.Base<Renderer>().Name("LineRenderer");
    aType.Field("positions", &LineRenderer::positions).Serialized();
    aType.Field("startWidth", &LineRenderer::startWidth).Serialized();
    aType.Field("endWidth", &LineRenderer::endWidth).Serialized();
    aType.Field("startColor", &LineRenderer::startColor).Serialized();
    aType.Field("endColor", &LineRenderer::endColor).Serialized();
    aType.Field("loop", &LineRenderer::loop).Serialized();
    aType.Field("useWorldSpace", &LineRenderer::useWorldSpace).Serialized();
}

PLATFORM_REGISTER_TYPE(LineRenderer)

} // namespace Platform
