#pragma once
#include "platform/core/Rect.h"

namespace Kelmont {

/// Rectangle arithmetic on (x, y, width, height) values, x and y the minimum corner. Every
/// operation returns a new rectangle.
struct RectExtension {
    using Rect = Platform::Rect;
    using Vec2 = Platform::Vec2;

    /// Scaled about the rectangle's centre.
    [[nodiscard]] static Rect ScaleSizeBy(const Rect& aRect, float aScale) { return ScaleSizeBy(aRect, aScale, aRect.Center()); }
    [[nodiscard]] static Rect ScaleSizeBy(const Rect& aRect, float aScale, const Vec2& aPivot) {
        return {aPivot.x + (aRect.x - aPivot.x) * aScale, aPivot.y + (aRect.y - aPivot.y) * aScale, aRect.width * aScale,
                aRect.height * aScale};
    }
    /// The smallest rectangle holding both.
    [[nodiscard]] static Rect Add(const Rect& aA, const Rect& aB);
    [[nodiscard]] static Rect Shift(const Rect& aRect, float aX, float aY, float aWidth, float aHeight) {
        return {aRect.x + aX, aRect.y + aY, aRect.width + aWidth, aRect.height + aHeight};
    }
    [[nodiscard]] static Rect Expand(const Rect& aRect, float aAmount) { return Expand(aRect, aAmount, aAmount); }
    [[nodiscard]] static Rect Expand(const Rect& aRect, float aAmountX, float aAmountY) {
        return {aRect.x - aAmountX, aRect.y - aAmountY, aRect.width + 2.0f * aAmountX, aRect.height + 2.0f * aAmountY};
    }
    [[nodiscard]] static Rect Contract(const Rect& aRect, float aAmount) { return Expand(aRect, -aAmount, -aAmount); }
    [[nodiscard]] static Rect Contract(const Rect& aRect, float aAmountX, float aAmountY) { return Expand(aRect, -aAmountX, -aAmountY); }
    /// The size scaled to fit inside aWidth x aHeight, the position kept; with aShrinkOnly a
    /// rectangle that already fits is returned unchanged.
    [[nodiscard]] static Rect Fit(const Rect& aRect, float aWidth, float aHeight, bool aShrinkOnly);
    /// With aFull, whether aB lies inside aA (the right edges may not coincide, the top edges
    /// may); without, whether the two overlap (touching edges do not).
    [[nodiscard]] static bool Includes(const Rect& aA, const Rect& aB, bool aFull);
    /// Whether the two overlap by at least 0.001 on both axes; aIntersection receives the
    /// overlap, (0, 0, 0, 0) otherwise.
    [[nodiscard]] static bool Intersects(const Rect& aA, const Rect& aB, Rect& aIntersection);
    [[nodiscard]] static Rect ResetXY(const Rect& aRect) { return {0.0f, 0.0f, aRect.width, aRect.height}; }
    [[nodiscard]] static Rect ShiftX(const Rect& aRect, float aDelta) { return {aRect.x + aDelta, aRect.y, aRect.width, aRect.height}; }
    [[nodiscard]] static Rect ShiftY(const Rect& aRect, float aDelta) { return {aRect.x, aRect.y + aDelta, aRect.width, aRect.height}; }
    /// The far edge stays.
    [[nodiscard]] static Rect ShiftXAndResize(const Rect& aRect, float aDelta) {
        return {aRect.x + aDelta, aRect.y, aRect.width - aDelta, aRect.height};
    }
    [[nodiscard]] static Rect ShiftYAndResize(const Rect& aRect, float aDelta) {
        return {aRect.x, aRect.y + aDelta, aRect.width, aRect.height - aDelta};
    }
    [[nodiscard]] static Rect SetX(const Rect& aRect, float aValue) { return {aValue, aRect.y, aRect.width, aRect.height}; }
    [[nodiscard]] static Rect SetY(const Rect& aRect, float aValue) { return {aRect.x, aValue, aRect.width, aRect.height}; }
    [[nodiscard]] static Rect SetWidth(const Rect& aRect, float aValue) { return {aRect.x, aRect.y, aValue, aRect.height}; }
    [[nodiscard]] static Rect SetHeight(const Rect& aRect, float aValue) { return {aRect.x, aRect.y, aRect.width, aValue}; }
    [[nodiscard]] static Rect SetCenter(const Rect& aRect, float aX, float aY) {
        return {aX - aRect.width / 2.0f, aY - aRect.height / 2.0f, aRect.width, aRect.height};
    }
    [[nodiscard]] static Rect SetCenterX(const Rect& aRect, float aValue) {
        return {aValue - aRect.width / 2.0f, aRect.y, aRect.width, aRect.height};
    }
    [[nodiscard]] static Rect SetCenterY(const Rect& aRect, float aValue) {
        return {aRect.x, aValue - aRect.height / 2.0f, aRect.width, aRect.height};
    }
};

} // namespace Kelmont
