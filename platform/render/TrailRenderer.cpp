/*
 * Draws the path an object leaves behind. Advance feeds the object's position and the time into
 * the path, and Collect later turns the kept points into a strip styled by Style. Switching on and
 * off adds the trail to and removes it from a shared list, which AllTrails exposes.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace Platform {
namespace {
// Holds plain pointers and owns none of them. The list is created on first use.
std::vector<TrailRenderer*>& Trails() {
    static std::vector<TrailRenderer*> trails;
    return trails;
}
} // namespace

// This is the live list: switching a trail on or off while walking it can invalidate the
// iterators.
const std::vector<TrailRenderer*>& TrailRenderer::AllTrails() { return Trails(); }

void TrailRenderer::OnSwitchOn() {
    Renderer::OnSwitchOn();
    // Keeps a trail from being listed twice if it is switched on again.
    if (std::find(Trails().begin(), Trails().end(), this) == Trails().end())
        Trails().push_back(this);
}

void TrailRenderer::OnSwitchOff() {
    Renderer::OnSwitchOff();
    std::erase(Trails(), this);
}

void TrailRenderer::Advance(float aNow) {
    _now = aNow;
    // Settings are copied each time, so changes apply at the next Advance; the floor keeps the
    // lifetime above zero.
    _path.Time = std::max(0.001f, time);
    _path.MinVertexDistance = minVertexDistance;
    if (emitting) {
        _path.Update(GetTransform().Position(), aNow);
    } else {
        // Not emitting: old points still expire, no new ones are laid.
        if (const std::optional<Vec3> newest = _path.NewestPoint())
            _path.Update(*newest, aNow);
    }
}

LineStyle TrailRenderer::Style() const {
    LineStyle style{startWidth, endWidth, startColor, endColor};
    // A curve with keys replaces both widths, but only its values at 0 and 1 are read. The
    // multiplier comes after: width 0.2 times 2 gives 0.4.
    if (!widthCurve.Keys().empty()) {
        style.StartWidth = widthCurve.Evaluate(0.0f);
        style.EndWidth = widthCurve.Evaluate(1.0f);
    }
    style.StartWidth *= widthMultiplier;
    style.EndWidth *= widthMultiplier;
    if (!colorGradient.ColorKeys().empty()) {
        style.StartColor = colorGradient.Evaluate(0.0f);
        style.EndColor = colorGradient.Evaluate(1.0f);
    }
    return style;
}

void TrailRenderer::Collect(const Camera& aCamera, RenderQueue& aQueue) {
    // A line needs two points.
    if (_path.PointCount() < 2)
        return;
    Geometry2D& geometry = Queue(aCamera, aQueue, nullptr);
    // The points were recorded as object positions over time, so the object's present matrix is
    // not applied.
    _path.Build(geometry, Style());
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& aType) {
    aType.Base<Renderer>().Name("TrailRenderer");
    aType.Field("time", &TrailRenderer::time).Serialized();
    aType.Field("minVertexDistance", &TrailRenderer::minVertexDistance).Serialized();
    aType.Field("startWidth", &TrailRenderer::startWidth).Serialized();
    aType.Field("endWidth", &TrailRenderer::endWidth).Serialized();
    aType.Field("startColor", &TrailRenderer::startColor).Serialized();
    aType.Field("endColor", &TrailRenderer::endColor).Serialized();
    aType.Field("emitting", &TrailRenderer::emitting).Serialized();
    aType.Field("widthMultiplier", &TrailRenderer::widthMultiplier).Serialized();
    aType.Field("widthCurve", &TrailRenderer::widthCurve).Serialized();
    aType.Field("colorGradient", &TrailRenderer::colorGradient).Serialized();
}

PLATFORM_REGISTER_TYPE(TrailRenderer)

} // namespace Platform
