/*
 * Computes segment placements for ropes in two ways: AlongPolyline fills straight spans between
 * nodes, and AlongCurve follows a sampled curve such as the one BezierCurve returns. Both take one
 * length per template, pick the first template with FirstTemplate and move on with NextTemplate
 * after each segment. The only state that outlives a call is the caller's random generator, which
 * advances in Random mode alone.
 */
#include "game/level/RopeLayout.h"

#include <cmath>
#include <numbers>

#include "platform/assets/Template.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace Vexmire::RopeLayout {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Both ends of the range stay as they are: 180 and -180 are returned unchanged, while 270 becomes
// -90.
float WrapDegrees(float aDegrees) {
    while (aDegrees > 180.0f)
        aDegrees -= 360.0f;
    while (aDegrees < -180.0f)
        aDegrees += 360.0f;
    return aDegrees;
}

// Multiplies and divides in turn instead of using factorials. For 4 over 2 the result goes 1, 3,
// then 3 * 4 / 2 = 6; for aK = 0 the loop is skipped and the result is 1.
float Binomial(int aN, int aK) {
    float result = 1.0f;
    for (int i = 1; i <= aK; ++i)
        result = result * static_cast<float>(aN - aK + i) / static_cast<float>(i);
    return result;
}

} // namespace

float SegmentLength(float aHalfHeight, float aOverlapFactor) {
    // A negative overlap shortens the segment: half height 0.5 with overlap -0.2 gives 0.8, while
    // -1.5 would give -0.5 and is replaced by 0.01.
    const float length = aHalfHeight * 2.0f + aOverlapFactor;
    return length < 0.0f ? 0.01f : length;
}

float TemplateHalfHeight(const Platform::Template& aTemplate) {
    const auto* renderer = aTemplate.Root().GetComponent<Platform::SpriteRenderer>();
    if (renderer == nullptr || renderer->GetSprite() == nullptr)
        return 0.0f;
    return renderer->GetSprite()->Size().y * 0.5f;
}

int FirstTemplate(SegmentSelectionMode aMode, int aCount, Platform::Random& aRandom) {
    return aMode == SegmentSelectionMode::Random && aCount > 0 ? aRandom.Range(0, aCount) : 0;
}

int NextTemplate(SegmentSelectionMode aMode, int aIndex, int aCount, Platform::Random& aRandom) {
    if (aCount <= 0)
        return 0;
    return aMode == SegmentSelectionMode::Random ? aRandom.Range(0, aCount) : (aIndex + 1) % aCount;
}

// With aSortOffset 10, Ascending gives the first segment 11 in both numberings: index 0 plus a
// step of 1, or index 1 with no step. Descending gives 9 in both.
int SortOrder(SegmentSortMode aMode, int aSortOffset, int aIndex, bool aOneBased) {
    const bool even = aIndex % 2 == 0;
    const int step = aOneBased ? 0 : 1;
    switch (aMode) {
    case SegmentSortMode::RoundRobin: return aSortOffset + (even ? 1 : 2);
    case SegmentSortMode::RoundRobinInv: return aSortOffset + (even ? 2 : 1);
    case SegmentSortMode::Ascending: return aSortOffset + aIndex + step;
    case SegmentSortMode::Descending: return aSortOffset - aIndex - step;
    }
    return aSortOffset;
}

// With nodes at x = -3 and x = 3 and one template of length 2, the centres fall at x = -2, 0 and
// 2. With length 4 only the one at x = -1 is laid, because the next centre would lie exactly on
// the span's end, and the rest of the span stays bare.
std::vector<Segment> AlongPolyline(const std::vector<Platform::Vec3>& aNodes, const std::vector<float>& aLengths,
                                   SegmentSelectionMode aMode, Platform::Random& aRandom, bool aRotate, float aRotationOffset) {
    std::vector<Segment> result;
    const int templates = static_cast<int>(aLengths.size());
    if (templates == 0)
        return result;
    float previousAngle = 0.0f;
    for (size_t span = 0; span + 1 < aNodes.size(); ++span) {
        const Platform::Vec3 from = aNodes[span];
        const Platform::Vec3 to = aNodes[span + 1];
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float spanLength = std::sqrt(dx * dx + dy * dy);
        const float angle = std::atan2(dy, dx);
        // The first span is measured from the x axis. The wrap matters when the direction crosses
        // 180 degrees: going from 170 to -170 is a turn of 20, not -340.
        const float turn = WrapDegrees((angle - previousAngle) * kDegrees);
        previousAngle = angle;
        // Two equal nodes give no direction to divide by, so the span lays nothing, though it
        // still uses up a span number.
        if (spanLength <= 0.0f)
            continue;
        const float ux = dx / spanLength;
        const float uy = dy / spanLength;
        // The choice starts afresh on each span, so in RoundRobin mode every span opens with
        // template 0.
        int templateIndex = FirstTemplate(aMode, templates, aRandom);
        bool first = true;
        for (float d = 0.0f; d < spanLength;) {
            const float length = aLengths[static_cast<size_t>(templateIndex)];
            if (d + length * 0.5f >= spanLength)
                break;
            Segment segment;
            segment.index = static_cast<int>(result.size());
            segment.templateIndex = templateIndex;
            const float along = d + length * 0.5f;
            // Spans are measured in x and y only, and z is not interpolated: a segment takes the z
            // of its span's first node.
            segment.center = {from.x + ux * along, from.y + uy * along, from.z};
            segment.rotationZ = aRotate ? angle * kDegrees + aRotationOffset : 0.0f;
            segment.span = static_cast<int>(span);
            segment.firstOfSpan = first;
            segment.spanTurn = turn;
            result.push_back(segment);
            first = false;
            d += length;
            templateIndex = NextTemplate(aMode, templateIndex, templates, aRandom);
        }
    }
    return result;
}

float Length(const std::vector<Platform::Vec2>& aCurve) {
    float length = 0.0f;
    for (size_t i = 1; i < aCurve.size(); ++i)
        length += Platform::Vec2::Distance(aCurve[i - 1], aCurve[i]);
    return length;
}

Platform::Vec2 PointAt(const std::vector<Platform::Vec2>& aCurve, float aDistance) {
    float walked = 0.0f;
    for (size_t i = 1; i < aCurve.size(); ++i) {
        const float piece = Platform::Vec2::Distance(aCurve[i - 1], aCurve[i]);
        // The length check keeps two equal neighbouring points from causing a division by zero;
        // the walk goes on to the next piece.
        if (aDistance <= walked + piece && piece > 0.0f) {
            const float t = (aDistance - walked) / piece;
            return {aCurve[i - 1].x + (aCurve[i].x - aCurve[i - 1].x) * t, aCurve[i - 1].y + (aCurve[i].y - aCurve[i - 1].y) * t};
        }
        walked += piece;
    }
    return {0.0f, 0.0f};
}

// Sums the keys with Bernstein weights; for three keys at t = 0.5 these are 0.25, 0.5 and 0.25. At
// t = 0 the zeroth power is 1, so the curve starts exactly on the first key.
std::vector<Platform::Vec2> BezierCurve(const std::vector<Platform::Vec2>& aKeys) {
    std::vector<Platform::Vec2> result;
    if (aKeys.empty())
        return result;
    const int degree = static_cast<int>(aKeys.size()) - 1;
    for (int step = 0; step < 20; ++step) {
        const float t = static_cast<float>(step) * 0.05f;
        Platform::Vec2 point;
        for (int k = 0; k <= degree; ++k) {
            const float weight =
                Binomial(degree, k) * std::pow(t, static_cast<float>(k)) * std::pow(1.0f - t, static_cast<float>(degree - k));
            point.x += aKeys[static_cast<size_t>(k)].x * weight;
            point.y += aKeys[static_cast<size_t>(k)].y * weight;
        }
        result.push_back(point);
    }
    // Appended as it is instead of being computed at t = 1, so the curve ends exactly on the last
    // key.
    result.push_back(aKeys.back());
    return result;
}

std::vector<Segment> AlongCurve(const std::vector<Platform::Vec2>& aCurve, const std::vector<float>& aLengths, SegmentSelectionMode aMode,
                                Platform::Random& aRandom) {
    std::vector<Segment> result;
    const int templates = static_cast<int>(aLengths.size());
    const float curveLength = Length(aCurve);
    if (templates == 0 || curveLength <= 0.0f)
        return result;
    int templateIndex = FirstTemplate(aMode, templates, aRandom);
    float lastLength = 0.0f;
    // With equal lengths of 2 on a curve of length 5, segments start at 0 and 2; at 4 the sum of 6
    // exceeds the curve and the loop ends.
    for (float s = 0.0f; s < curveLength && s + lastLength <= curveLength;) {
        const float length = aLengths[static_cast<size_t>(templateIndex)];
        const Platform::Vec2 start = PointAt(aCurve, s);
        const Platform::Vec2 end = PointAt(aCurve, s + length);
        Segment segment;
        // Counted from 1, which is the numbering SortOrder expects with aOneBased.
        segment.index = static_cast<int>(result.size()) + 1;
        segment.templateIndex = templateIndex;
        segment.center = {(start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f, 0.0f};
        // The segment lies on the chord between its two curve points. Template lengths are
        // measured along the sprite's height, so a quarter turn is added to bring that axis onto
        // the chord: a chord along x gives 90.
        segment.rotationZ = std::atan2(end.y - start.y, end.x - start.x) * kDegrees + 90.0f;
        result.push_back(segment);
        s += length;
        lastLength = length;
        templateIndex = NextTemplate(aMode, templateIndex, templates, aRandom);
    }
    return result;
}

} // namespace Vexmire::RopeLayout
