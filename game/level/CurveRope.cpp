/*
 * Two separate rope components share this code. One lays sprite segments along a stored curve: its
 * reset methods write the control points, sample the curve from them and rebuild the child
 * objects, in that order, since the rebuild reads only the curve. The other simulates a chain:
 * waking sizes the point list, then each frame one pass from head to tail moves every point
 * relative to its already updated predecessor and copies the result to the bone of the same index.
 */
#include "game/level/CurveRope.h"

#include <cmath>

#include "framework/log/K.h"
#include "game/core/sorting/SortRect.h"
#include "game/level/PhysicRope.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

// --- CurveRope ---

Platform::Vec2 CurveRope::World(size_t aIndex) const {
    const Platform::Vec3 at = GetTransform().Position();
    // An index past the list reads as the local origin, so the result is then the object's own
    // position.
    const Platform::Vec2 local = aIndex < points.size() ? points[aIndex] : Platform::Vec2{};
    return {local.x + at.x, local.y + at.y};
}

void CurveRope::SetWorld(size_t aIndex, const Platform::Vec2& aValue) {
    // Growing to four entries makes all four setters valid on a short list; new entries start at
    // the local origin. Only the control point changes here: `curve` has to be sampled again
    // before `UpdateRope` can show it.
    if (points.size() < 4)
        points.resize(4);
    const Platform::Vec3 at = GetTransform().Position();
    // The inverse of `World`: only the position is taken off, no rotation or scale.
    points[aIndex] = {aValue.x - at.x, aValue.y - at.y};
}

void CurveRope::ResetVertical() {
    points = {{0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, -0.5f}, {0.0f, -1.0f}};
    curve = GetBezierCurve(points);
    UpdateRope();
}

void CurveRope::ResetCurve() {
    points = {{-0.5f, 0.0f}, {-0.5f, -1.0f}, {0.5f, -1.0f}, {0.5f, 0.0f}};
    curve = GetBezierCurve(points);
    UpdateRope();
}

void CurveRope::UpdateRope() {
    // The old children go before the checks, so an empty segment list or a curve without length
    // leaves the rope bare instead of keeping stale pieces.
    DestroyChildren(GetSceneObject());
    _builtTemplates.clear();
    if (segments.empty() || RopeLayout::Length(curve) <= 0.0f)
        return;
    const std::vector<float> lengths = SegmentLengths(segments, overlapFactor);
    const auto* sortRect = GetComponent<SortRect>();
    for (const RopeLayout::Segment& laid : RopeLayout::AlongCurve(curve, lengths, segmentsMode, Platform::Random::Shared())) {
        // Without sorting, an empty optional is passed instead of order 0, which would be a real
        // order.
        const std::optional<int> order =
            enableSorting ? std::optional<int>(RopeLayout::SortOrder(segmentsSortMode, sortOffset, laid.index, true)) : std::nullopt;
        // A segment that could not be placed is left out, which keeps `_builtTemplates` in step
        // with the children.
        if (PlaceSegment(segments, laid, *this, "CurveRope", order, sortRect) != nullptr)
            _builtTemplates.push_back(laid.templateIndex);
    }
}

void CurveRope::Describe(Platform::TypeBuilder<CurveRope>& aType) {
    aType.Base<Platform::SceneComponent>().Name("CurveRope");
    aType.Field("segmentsMode", &CurveRope::segmentsMode).Serialized();
    aType.Field("enableSorting", &CurveRope::enableSorting).Serialized();
    aType.Field("segmentsSortMode", &CurveRope::segmentsSortMode).Serialized();
    aType.Field("sortOffset", &CurveRope::sortOffset).Serialized();
    aType.Field("overlapFactor", &CurveRope::overlapFactor).Serialized();
    aType.Field("segments", &CurveRope::segments).Serialized();
    aType.Field("points", &CurveRope::points).Serialized();
    aType.Field("curve", &CurveRope::curve).Serialized();
}

// --- CustomRope ---

void CustomRope::OnWake() {
    // A negative count becomes 0; cast directly to size_t it would ask for an enormous list.
    _points.assign(static_cast<size_t>(count > 0 ? count : 0), Point{});
    for (size_t i = 0; i < _points.size(); ++i) {
        _points[i].x = 20.0f * static_cast<float>(i);
        _points[i].y = 200.0f;
    }
}

void CustomRope::OnFrame() { Step(Platform::Time::DeltaTime()); }

void CustomRope::Step(float aDeltaTime) {
    const Platform::Vec3 at = GetTransform().Position();
    if (!_points.empty()) {
        // The head is pinned to the object and takes no part in the spring step.
        _points[0].x = at.x;
        _points[0].y = at.y;
    }
    if (!bones.empty()) {
        if (auto* bone = bones[0].Get())
            bone->SetPosition({at.x, at.y, 0.0f});
    }
    if (_points.size() < 2)
        return;
    // Head to tail matters: p already holds this step's position, so a move of the head reaches
    // the last point within one step.
    for (size_t i = 1; i < _points.size(); ++i) {
        const Point& p = _points[i - 1];
        Point q = _points[i];
        // The spring adds to the old speed, then decays the sum. With the defaults, a point at
        // rest 10 to the left of p gets (0 + 10 * 0.1) * 0.8 = 0.8, and in 0.02 s moves 0.8 * 0.02
        // * 10 = 0.16.
        const float speedX = (q.speedX + (p.x - q.x) * accelerate) * decaySpeed;
        // The vertical pull vanishes when q hangs exactly `weight` below p.
        const float speedY = (q.speedY + accelerate * (p.y - q.y - weight)) * decaySpeed;
        q.x += speedX * aDeltaTime * coef;
        q.y += speedY * aDeltaTime * coef;
        const float dx = q.x - p.x;
        const float dy = q.y - p.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance > 0.0f) {
            // Keeps the direction and forces the distance, stretching as well as shortening: an
            // offset of (3, -4) with length 10 becomes (6, -8).
            q.x = p.x + dx / distance * length;
            q.y = p.y + dy / distance * length;
        } else {
            // Coinciding points have no direction to keep, so the point is hung straight below,
            // which also avoids dividing by zero.
            q.y = p.y - length;
        }
        // The spring speed is stored, not the distance really covered after the length correction.
        q.speedX = speedX;
        q.speedY = speedY;
        _points[i] = q;
        if (i < bones.size()) {
            if (auto* bone = bones[i].Get()) {
                // The chain is flat, so each of these bones keeps its own depth.
                const Platform::Vec3 old = bone->Position();
                bone->SetPosition({q.x, q.y, old.z});
            }
        }
    }
}

void CustomRope::Describe(Platform::TypeBuilder<CustomRope>& aType) {
    aType.Base<Platform::SceneComponent>().Name("CustomRope");
    aType.Field("count", &CustomRope::count).Serialized();
    aType.Field("length", &CustomRope::length).Serialized();
    aType.Field("weight", &CustomRope::weight).Serialized();
    aType.Field("accelerate", &CustomRope::accelerate).Serialized();
    aType.Field("decaySpeed", &CustomRope::decaySpeed).Serialized();
    aType.Field("coef", &CustomRope::coef).Serialized();
    aType.Field("bones", &CustomRope::bones).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::CurveRope)
PLATFORM_REGISTER_TYPE(Vexmire::CustomRope)
