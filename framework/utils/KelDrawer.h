#pragma once
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Mat4.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Kelmont {

/// Debug line drawing: lines, crosses, rectangles, circles, pies, paths and curved connections.
/// Each segment is drawn in the mode of the moment it is drawn:
/// 1. between BeginGizmos and EndGizmos: a gizmo line (this wins over handle mode);
/// 2. otherwise between BeginHandles and EndHandles: nothing;
/// 3. otherwise a debug line, visible for one frame.
/// The mode flags are global and nothing restores them. `DrawRect` tests handle mode first and
/// draws nothing in it, also in gizmo mode. The shape drawers allocate a point array per call
/// and serve debugging only. Main thread only.
///
/// Lines reach the screen (over the main camera's picture, through the renderer's debug lines)
/// only while `SetVisible(true)`: they are a developer's view, never the player's, so a normal
/// run draws none (`--debug-lines` turns them on).
struct KelDrawer {
    using Vec2 = Platform::Vec2;
    using Color = Platform::Color;

    /// Whether drawn segments reach the screen; off by default.
    static void SetVisible(bool aVisible) { _visible = aVisible; }
    [[nodiscard]] static bool IsVisible() { return _visible; }

    static void BeginGizmos() { _useGizmos = true; }
    static void EndGizmos() { _useGizmos = false; }
    /// The matrix has no effect.
    static void BeginHandles(const Platform::Mat4& aMatrix = {}) {
        (void)aMatrix;
        _useHandles = true;
    }
    static void EndHandles() { _useHandles = false; }
    [[nodiscard]] static bool UsesGizmos() { return _useGizmos; }
    [[nodiscard]] static bool UsesHandles() { return _useHandles; }

    /// One segment from (aX1, aY1, 0) to (aX2, aY2, 0) in the current mode.
    static void Draw(float aX1, float aY1, float aX2, float aY2, const Color& aColor);
    static void DrawLine(float aX1, float aY1, float aX2, float aY2, const Color& aColor) { Draw(aX1, aY1, aX2, aY2, aColor); }
    static void DrawLine(const Vec2& aPoint1, const Vec2& aPoint2, const Color& aColor) {
        Draw(aPoint1.x, aPoint1.y, aPoint2.x, aPoint2.y, aColor);
    }
    /// A vertical, then a horizontal segment of half-length aSize.
    static void DrawCross(float aX, float aY, const Color& aColor, float aSize = 0.2f);
    static void DrawCross(const Vec2& aPoint, const Color& aColor, float aSize = 0.2f) { DrawCross(aPoint.x, aPoint.y, aColor, aSize); }
    /// The four edges of the rectangle whose bottom-left corner is (aX, aY); nothing in handle
    /// mode. aAlpha has no effect.
    static void DrawRect(float aX, float aY, float aWidth, float aHeight, const Color& aColor, float aAlpha = 0.1f);
    static void DrawRect(const Platform::Rect& aRect, const Color& aColor) {
        DrawRect(aRect.x, aRect.y, aRect.width, aRect.height, aColor);
    }
    /// Draws nothing: filled debug rectangles are not offered.
    static void DrawSolidRect(float aX, float aY, float aWidth, float aHeight, const Color& aColor);
    /// A closed polygon of aVertices corners (none below 3); corner 0 at (x + r, y), the others
    /// clockwise.
    static void DrawCircle(float aX, float aY, float aRadius, const Color& aColor, int aVertices = 12);
    static void DrawCircle(const Vec2& aCenter, float aRadius, const Color& aColor, int aVertices = 12) {
        DrawCircle(aCenter.x, aCenter.y, aRadius, aColor, aVertices);
    }
    /// A segment from the centre to the first corner, then the polygon turned so that the first
    /// corner lies at direction aAngleDeg.
    static void DrawRotatedCircle(float aX, float aY, float aRadius, float aAngleDeg, const Color& aColor, int aVertices = 12);
    static void DrawRotatedCircle(const Vec2& aCenter, float aRadius, float aAngleDeg, const Color& aColor, int aVertices = 12) {
        DrawRotatedCircle(aCenter.x, aCenter.y, aRadius, aAngleDeg, aColor, aVertices);
    }
    /// A closed sector outline: with aLowerAngle <= 0 <= aUpperAngle the arc runs from
    /// aAngle - aLowerAngle down to aAngle - aUpperAngle, closed through the centre.
    static void DrawPie(float aX, float aY, float aRadius, float aAngle, float aLowerAngle, float aUpperAngle, const Color& aColor,
                        int aVertices = 12);
    static void DrawPie(const Vec2& aCenter, float aRadius, float aAngle, float aLowerAngle, float aUpperAngle, const Color& aColor,
                        int aVertices = 12) {
        DrawPie(aCenter.x, aCenter.y, aRadius, aAngle, aLowerAngle, aUpperAngle, aColor, aVertices);
    }
    /// Segments between consecutive points, and back to the first when aLoop; fewer than 2
    /// points draw nothing.
    static void DrawPath(const std::vector<Vec2>& aPoints, const Color& aColor, bool aLoop = false);
    /// DrawPath of the points turned counter-clockwise by aAngleDeg about the pivot.
    static void DrawRotatedPath(float aPivotX, float aPivotY, const std::vector<Vec2>& aPoints, float aAngleDeg, const Color& aColor,
                                bool aLoop = false);
    static void DrawRotatedPath(const Vec2& aPivot, const std::vector<Vec2>& aPoints, float aAngleDeg, const Color& aColor,
                                bool aLoop = false) {
        DrawRotatedPath(aPivot.x, aPivot.y, aPoints, aAngleDeg, aColor, aLoop);
    }

    /// The 21 points of a curved connection from the first point to the second, leaving along
    /// +x when aDir is 1 and along -x otherwise.
    [[nodiscard]] static std::vector<Vec2> MakeConnection(float aX1, float aY1, float aX2, float aY2, int aDir = 1,
                                                          float aTanOffset = 5.0f);
    [[nodiscard]] static std::vector<Vec2> MakeConnection(const Vec2& aPoint1, const Vec2& aPoint2, int aDir = 1, float aTanOffset = 5.0f) {
        return MakeConnection(aPoint1.x, aPoint1.y, aPoint2.x, aPoint2.y, aDir, aTanOffset);
    }
    static void DrawConnection(float aX1, float aY1, float aX2, float aY2, const Color& aColor, int aDir = 1, float aTanOffset = 5.0f);
    static void DrawConnection(const Vec2& aPoint1, const Vec2& aPoint2, const Color& aColor, int aDir = 1, float aTanOffset = 5.0f) {
        DrawConnection(aPoint1.x, aPoint1.y, aPoint2.x, aPoint2.y, aColor, aDir, aTanOffset);
    }

    /// 21 points of the Bézier curve of the keys: point j sums the keys weighted by the basis at
    /// s = 0.05 j (grown by float addition); the last point is the last key exactly. No keys
    /// give no points.
    [[nodiscard]] static std::vector<Vec2> GetBezierCurve(const std::vector<Vec2>& aKeyPoints);
    /// C(aCount, aVertex) x aStep^aVertex x (1 - aStep)^(aCount - aVertex), in float; 0^0 is 1.
    [[nodiscard]] static float GetBezierBasics(int aVertex, int aCount, float aStep);
    /// 1 for aValue <= 1.
    [[nodiscard]] static float Factorial(int aValue);

    /// Also hears every drawn segment, visible or not, with whether it was drawn in gizmo mode
    /// (tools that record or inspect the drawing; tests). A single slot; empty for none.
    using SegmentListener = std::function<void(const Platform::Vec3& aFrom, const Platform::Vec3& aTo, const Color& aColor, bool aGizmo)>;
    static void SetSegmentListener(SegmentListener aListener) { _listener = std::move(aListener); }

private:
    static void Emit(const Vec2& aFrom, const Vec2& aTo, const Color& aColor) { Draw(aFrom.x, aFrom.y, aTo.x, aTo.y, aColor); }
    [[nodiscard]] static std::vector<Vec2> Corners(float aX, float aY, float aRadius, int aVertices, float aOffsetRad);

    static inline bool _useHandles = false;
    static inline bool _useGizmos = false;
    static inline bool _visible = false;
    static inline SegmentListener _listener;
};

} // namespace Kelmont
