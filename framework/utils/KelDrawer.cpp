/*
 * Breaks crosses, rectangles, polygons, pies and curves into straight segments. Crosses and
 * rectangle outlines call Draw directly, while shapes made of points are first collected in a
 * vector and then handed to DrawPath, which passes neighbouring points to Emit. Draw consults the
 * mode flags, the listener and the visibility on each call, so they must be set before a shape is
 * drawn.
 */
#include "framework/utils/KelDrawer.h"

#include <cmath>

#include "framework/utils/KelAngle.h"
#include "platform/render/DebugDraw.h"

namespace Kelmont {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int CurvePoints = 21;

} // namespace

// Gizmo and debug lines both become the renderer's one-frame debug lines: without an editor
// there is no separate gizmo view.
void KelDrawer::Draw(float aX1, float aY1, float aX2, float aY2, const Color& aColor) {
    // Handles without gizmos suppress the line altogether, for the listener too.
    if (!_useGizmos && _useHandles) {
        return;
    }
    const Platform::Vec3 from(aX1, aY1, 0.0f);
    const Platform::Vec3 to(aX2, aY2, 0.0f);
    // The listener is told before visibility is checked, so it also receives lines that are not
    // shown.
    if (_listener) {
        _listener(from, to, aColor, _useGizmos);
    }
    if (_visible) {
        Platform::DebugDraw::Line(from, to, aColor, 0.0f);
    }
}

// aSize is the length of one arm, so each stroke is twice as long.
void KelDrawer::DrawCross(float aX, float aY, const Color& aColor, float aSize) {
    Draw(aX, aY - aSize, aX, aY + aSize, aColor);
    Draw(aX - aSize, aY, aX + aSize, aY, aColor);
}

void KelDrawer::DrawRect(float aX, float aY, float aWidth, float aHeight, const Color& aColor, float aAlpha) {
    (void)aAlpha;
    // Stricter than Draw: with handles on, the outline is left out even when gizmos are on as
    // well.
    if (_useHandles) {
        return;
    }
    const float right = aX + aWidth;
    const float top = aY + aHeight;
    Draw(aX, aY, right, aY, aColor);
    Draw(right, aY, right, top, aColor);
    Draw(right, top, aX, top, aColor);
    Draw(aX, top, aX, aY, aColor);
}

void KelDrawer::DrawSolidRect(float, float, float, float, const Color&) {}

// Corner i at (x + r cos phi, y - r sin phi) with phi = (i / n x 360) / 180 x pi - aOffsetRad:
// a growing phi walks clockwise.
std::vector<Platform::Vec2> KelDrawer::Corners(float aX, float aY, float aRadius, int aVertices, float aOffsetRad) {
    std::vector<Vec2> corners;
    // The count must not be negative, as the cast would make it huge; the callers let through only
    // three or more.
    corners.reserve(static_cast<size_t>(aVertices));
    for (int i = 0; i < aVertices; ++i) {
        // Dividing by the full count leaves out the end of the turn: four vertices give 0, 90, 180
        // and 270 degrees, and the path's loop closes the gap.
        const float phi = (static_cast<float>(i) / static_cast<float>(aVertices) * 360.0f) / 180.0f * Pi - aOffsetRad;
        corners.emplace_back(aX + aRadius * std::cos(phi), aY - aRadius * std::sin(phi));
    }
    return corners;
}

void KelDrawer::DrawCircle(float aX, float aY, float aRadius, const Color& aColor, int aVertices) {
    if (aVertices < 3) {
        return;
    }
    DrawPath(Corners(aX, aY, aRadius, aVertices, 0.0f), aColor, true);
}

void KelDrawer::DrawRotatedCircle(float aX, float aY, float aRadius, float aAngleDeg, const Color& aColor, int aVertices) {
    if (aVertices < 3) {
        return;
    }
    // Subtracting the offset while y is flipped turns the shape counter-clockwise: 90 degrees puts
    // the first corner at (x, y + r).
    const auto corners = Corners(aX, aY, aRadius, aVertices, aAngleDeg * KelAngle::DegToRad);
    // The spoke from the centre to the first corner makes the rotation visible.
    Emit({aX, aY}, corners.front(), aColor);
    DrawPath(corners, aColor, true);
}

void KelDrawer::DrawPie(float aX, float aY, float aRadius, float aAngle, float aLowerAngle, float aUpperAngle, const Color& aColor,
                        int aVertices) {
    if (aVertices < 3) {
        return;
    }
    // Expects a lower angle of at most 0 and an upper of at least 0: -30 and 45 span 75, so the
    // arc runs from -30 to 45 before aAngle is subtracted.
    const float span = std::fabs(aLowerAngle) + std::fabs(aUpperAngle);
    std::vector<Vec2> corners;
    corners.reserve(static_cast<size_t>(aVertices) + 1);
    for (int i = 0; i < aVertices; ++i) {
        // Dividing by aVertices - 1 puts a point on both ends of the arc; the check above keeps
        // that divisor at 2 or more.
        const float phi = (span * (static_cast<float>(i) / static_cast<float>(aVertices - 1)) + aLowerAngle - aAngle) / 180.0f * Pi;
        corners.emplace_back(aX + aRadius * std::cos(phi), aY - aRadius * std::sin(phi));
    }
    // With the centre last, the closing loop draws both straight edges of the pie.
    corners.emplace_back(aX, aY);
    DrawPath(corners, aColor, true);
}

void KelDrawer::DrawPath(const std::vector<Vec2>& aPoints, const Color& aColor, bool aLoop) {
    // Also protects back() and front() below from an empty vector.
    if (aPoints.size() < 2) {
        return;
    }
    for (size_t i = 1; i < aPoints.size(); ++i) {
        Emit(aPoints[i - 1], aPoints[i], aColor);
    }
    if (aLoop) {
        Emit(aPoints.back(), aPoints.front(), aColor);
    }
}

void KelDrawer::DrawRotatedPath(float aPivotX, float aPivotY, const std::vector<Vec2>& aPoints, float aAngleDeg, const Color& aColor,
                                bool aLoop) {
    std::vector<Vec2> turned;
    turned.reserve(aPoints.size());
    for (const Vec2& point : aPoints) {
        turned.push_back(KelAngle::RotateAroundDeg(point, {aPivotX, aPivotY}, aAngleDeg));
    }
    DrawPath(turned, aColor, aLoop);
}

std::vector<Platform::Vec2> KelDrawer::MakeConnection(float aX1, float aY1, float aX2, float aY2, int aDir, float aTanOffset) {
    const Vec2 from(aX1, aY1);
    const Vec2 to(aX2, aY2);
    // With aDir 1 the curve leaves to the right and arrives from the left; other values mirror
    // this. From (0, 0) to (100, 0) with offset 30, the control points are (30, 0) and (70, 0).
    const Vec2 tangent(aDir == 1 ? 1.0f : -1.0f, 0.0f);
    return GetBezierCurve({from, from + tangent * aTanOffset, to - tangent * aTanOffset, to});
}

void KelDrawer::DrawConnection(float aX1, float aY1, float aX2, float aY2, const Color& aColor, int aDir, float aTanOffset) {
    DrawPath(MakeConnection(aX1, aY1, aX2, aY2, aDir, aTanOffset), aColor, false);
}

std::vector<Platform::Vec2> KelDrawer::GetBezierCurve(const std::vector<Vec2>& aKeyPoints) {
    std::vector<Vec2> points;
    if (aKeyPoints.empty()) {
        return points;
    }
    const int degree = static_cast<int>(aKeyPoints.size()) - 1;
    points.reserve(CurvePoints);
    float step = 0.0f;
    // Evaluates 20 points, at steps 0 to 0.95. The end point is appended as given, so rounding in
    // the summed step cannot make the curve miss it.
    for (int j = 0; j < CurvePoints - 1; ++j) {
        Vec2 point;
        for (int i = 0; i <= degree; ++i) {
            point += aKeyPoints[static_cast<size_t>(i)] * GetBezierBasics(i, degree, step);
        }
        points.push_back(point);
        step += 0.05f;
    }
    points.push_back(aKeyPoints.back());
    return points;
}

float KelDrawer::GetBezierBasics(int aVertex, int aCount, float aStep) {
    // For a cubic, vertex 1 gets 6 / (1 x 2) = 3. At step 0, pow(0, 0) is 1, so the first key
    // point has full weight.
    const float binomial = Factorial(aCount) / (Factorial(aVertex) * Factorial(aCount - aVertex));
    return binomial * std::pow(aStep, static_cast<float>(aVertex)) * std::pow(1.0f - aStep, static_cast<float>(aCount - aVertex));
}

float KelDrawer::Factorial(int aValue) {
    // A float carries on past 12!, the last that fits a 32-bit int, but 35! exceeds its range, so
    // a curve can have at most 35 key points.
    float result = 1.0f;
    for (int i = 2; i <= aValue; ++i) {
        result *= static_cast<float>(i);
    }
    return result;
}

} // namespace Kelmont
