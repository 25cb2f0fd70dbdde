#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EnumInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Template;
class Random;
} // namespace Platform

namespace Vexmire {

/// Which segment template comes next along a rope: the templates in turn, or a random one each time.
enum class SegmentSelectionMode { RoundRobin = 0, Random = 1 };
/// The draw order a rope's builder gives its segments.
enum class SegmentSortMode { RoundRobin = 0, RoundRobinInv = 1, Ascending = 2, Descending = 3 };

inline const Platform::EnumInfo& DescribeEnum(SegmentSelectionMode) {
    static const auto info = Platform::EnumInfo::Make<SegmentSelectionMode>(
        "SegmentSelectionMode", {{"RoundRobin", SegmentSelectionMode::RoundRobin}, {"Random", SegmentSelectionMode::Random}});
    return info;
}

inline const Platform::EnumInfo& DescribeEnum(SegmentSortMode) {
    static const auto info =
        Platform::EnumInfo::Make<SegmentSortMode>("SegmentSortMode", {{"RoundRobin", SegmentSortMode::RoundRobin},
                                                                      {"RoundRobinInv", SegmentSortMode::RoundRobinInv},
                                                                      {"Ascending", SegmentSortMode::Ascending},
                                                                      {"Descending", SegmentSortMode::Descending}});
    return info;
}

/// The authoring-time layout shared by the rope and wire builders: where each segment of a
/// polyline goes, which template it copies and its draw order. Pure arithmetic over the segment
/// lengths, so the builders on scene objects and the scene-file rebuild lay out the same ropes.
namespace RopeLayout {

/// One laid segment: rope-wide index from 0, its template, its centre and rotation about z in the
/// rope's local space, the span it belongs to and whether it opens that span.
struct Segment {
    int index = 0;
    int templateIndex = 0;
    Platform::Vec3 center;
    float rotationZ = 0.0f; // degrees
    int span = 0;
    bool firstOfSpan = false;
    float spanTurn = 0.0f; // degrees, the turn of its span from the previous one, in -180..180
};

/// A segment's length: twice its template's half height plus the overlap, 0.01 when that is below 0.
[[nodiscard]] float SegmentLength(float aHalfHeight, float aOverlapFactor);
/// The half height of a template's sprite (its root's sprite renderer); 0 without one.
[[nodiscard]] float TemplateHalfHeight(const Platform::Template& aTemplate);

/// The first template index: 0, or a random one in [0, aCount) with Random.
[[nodiscard]] int FirstTemplate(SegmentSelectionMode aMode, int aCount, Platform::Random& aRandom);
/// The template after aIndex: the next modulo aCount, or a random one with Random.
[[nodiscard]] int NextTemplate(SegmentSelectionMode aMode, int aIndex, int aCount, Platform::Random& aRandom);

/// The draw order of the rope-wide segment index aIndex. aOneBased gives the curve rope's
/// numbering (index from 1, RoundRobin +2 for odd and +1 for even); otherwise the physic rope's
/// (index from 0, RoundRobin +1 for even and +2 for odd; Ascending and Descending one step further).
[[nodiscard]] int SortOrder(SegmentSortMode aMode, int aSortOffset, int aIndex, bool aOneBased);

/// Lays segments along each span of aNodes: a segment only while its centre lies before the
/// span's end. Rotation z is the span angle in degrees + aRotationOffset (aRotate false: 0).
/// aLengths gives each template's segment length.
[[nodiscard]] std::vector<Segment> AlongPolyline(const std::vector<Platform::Vec3>& aNodes, const std::vector<float>& aLengths,
                                                 SegmentSelectionMode aMode, Platform::Random& aRandom, bool aRotate,
                                                 float aRotationOffset);

/// The point at distance aDistance along the polyline aCurve; (0, 0) beyond its end.
[[nodiscard]] Platform::Vec2 PointAt(const std::vector<Platform::Vec2>& aCurve, float aDistance);
/// The polyline's length.
[[nodiscard]] float Length(const std::vector<Platform::Vec2>& aCurve);
/// Bézier points of degree n - 1 over the n key points for t = 0, 0.05, ..., 0.95, then the last
/// key point: 21 points (none for no key points).
[[nodiscard]] std::vector<Platform::Vec2> BezierCurve(const std::vector<Platform::Vec2>& aKeys);
/// Lays segments along aCurve from index 1 while the running length stays below the curve's and
/// the last segment still fits within it.
[[nodiscard]] std::vector<Segment> AlongCurve(const std::vector<Platform::Vec2>& aCurve, const std::vector<float>& aLengths,
                                              SegmentSelectionMode aMode, Platform::Random& aRandom);

} // namespace RopeLayout
} // namespace Vexmire
