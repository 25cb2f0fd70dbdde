/*
 * Joins, fits, tests and intersects rectangles by comparing their minimum and maximum edges.
 */
#include "framework/utils/RectExtension.h"

#include <algorithm>

namespace Kelmont {

Platform::Rect RectExtension::Add(const Rect& aA, const Rect& aB) {
    return Rect::MinMax(std::min(aA.x, aB.x), std::min(aA.y, aB.y), std::max(aA.XMax(), aB.XMax()), std::max(aA.YMax(), aB.YMax()));
}

Platform::Rect RectExtension::Fit(const Rect& aRect, float aWidth, float aHeight, bool aShrinkOnly) {
    if (aShrinkOnly && aRect.width <= aWidth && aRect.height <= aHeight) {
        return aRect;
    }
    // The tighter side decides and the aspect ratio is kept: 200 x 100 into 100 x 100 gives
    // min(0.5, 1) = 0.5, so 100 x 50. Without aShrinkOnly a smaller rectangle grows.
    const float scale = std::min(aWidth / aRect.width, aHeight / aRect.height);
    return {aRect.x, aRect.y, aRect.width * scale, aRect.height * scale};
}

bool RectExtension::Includes(const Rect& aA, const Rect& aB, bool aFull) {
    if (aFull) {
        return aA.x <= aB.x && aA.XMax() > aB.XMax() && aA.y <= aB.y && aA.YMax() >= aB.YMax();
    }
    return aA.x < aB.XMax() && aB.x < aA.XMax() && aA.y < aB.YMax() && aB.y < aA.YMax();
}

bool RectExtension::Intersects(const Rect& aA, const Rect& aB, Rect& aIntersection) {
    // Cleared before aA and aB are read, so aIntersection must not be the same object as either of
    // them.
    aIntersection = {};
    if (!Includes(aA, aB, false)) {
        return false;
    }
    const float x = std::max(aA.x, aB.x);
    const float y = std::max(aA.y, aB.y);
    aIntersection = {x, y, std::min(aA.XMax(), aB.XMax()) - x, std::min(aA.YMax(), aB.YMax()) - y};
    if (aIntersection.width < 0.001f || aIntersection.height < 0.001f) {
        aIntersection = {};
        return false;
    }
    return true;
}

} // namespace Kelmont
