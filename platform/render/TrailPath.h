#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "platform/core/Vec3.h"
#include "platform/render/LineGeometry.h"

namespace Platform {

/// The points a moving object leaves behind: each is dropped aTime seconds after it was laid.
/// The newest point follows the head until it is far enough from the last one to be kept.
class TrailPath {
public:
    float Time = 1.0f;              // seconds a point lives, > 0
    float MinVertexDistance = 0.1f; // world units between kept points

    /// Moves the head to aPosition at aNow (seconds, never decreasing) and drops expired points.
    void Update(const Vec3& aPosition, float aNow);
    void Clear() { _points.clear(), _hasHead = false; }
    /// Kept points plus the head, when the head has moved off the newest kept point.
    [[nodiscard]] size_t PointCount() const { return _points.size() + (HeadIsApart() ? 1 : 0); }
    /// Oldest first; the style's start is the head (newest) end, as a trail thins behind.
    void Build(Geometry2D& aOut, const LineStyle& aStyle) const;
    [[nodiscard]] std::vector<Vec3> Points() const;
    /// The newest of Points (the head once it is set); none while there are no points.
    [[nodiscard]] std::optional<Vec3> NewestPoint() const {
        if (_hasHead)
            return _head;
        return _points.empty() ? std::nullopt : std::optional<Vec3>(_points.back().Position);
    }

private:
    /// Whether the head has moved off the newest kept point (or there is none).
    [[nodiscard]] bool HeadIsApart() const { return _hasHead && (_points.empty() || !(_points.back().Position == _head)); }

    struct Point {
        Vec3 Position;
        float Born = 0;
    };
    std::deque<Point> _points; // kept points, oldest first
    Vec3 _head;                // where the object is now
    bool _hasHead = false;
    mutable std::vector<Vec3> _headFirst; // Build's scratch, kept from frame to frame
};

} // namespace Platform
