/*
 * Keeps a moving object's recent positions and turns them into a line strip.
 */
#include "platform/render/TrailPath.h"

#include <algorithm>

namespace Platform {

void TrailPath::Update(const Vec3& aPosition, float aNow) {
    // Points lie oldest first, so expiry stops at the first young one. With Time 1, a point born
    // at 2 survives at 3 and goes just after.
    while (!_points.empty() && aNow - _points.front().Born > Time)
        _points.pop_front();
    if (_points.empty() || (_points.back().Position - aPosition).Length() >= MinVertexDistance)
        _points.push_back({aPosition, aNow});
    _head = aPosition;
    _hasHead = true;
}

std::vector<Vec3> TrailPath::Points() const {
    std::vector<Vec3> points;
    points.reserve(_points.size() + 1);
    for (const Point& p : _points)
        points.push_back(p.Position);
    if (HeadIsApart())
        points.push_back(_head);
    return points;
}

void TrailPath::Build(Geometry2D& aOut, const LineStyle& aStyle) const {
    _headFirst.clear();
    if (HeadIsApart())
        _headFirst.push_back(_head);
    // Reversed so that the style's start falls on the head.
    for (auto point = _points.rbegin(); point != _points.rend(); ++point)
        _headFirst.push_back(point->Position);
    BuildLineStrip(aOut, _headFirst, aStyle);
}

} // namespace Platform
