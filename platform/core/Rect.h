#pragma once
#include "platform/core/Vec2.h"

namespace Platform {

/// An axis-aligned rectangle: (x, y) is the minimum corner (bottom-left with y up), width and
/// height may be negative only when built so on purpose (`Overlaps(…, true)` accepts that).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float aX, float aY, float aWidth, float aHeight) : x(aX), y(aY), width(aWidth), height(aHeight) {}
    constexpr Rect(const Vec2& aPosition, const Vec2& aSize) : x(aPosition.x), y(aPosition.y), width(aSize.x), height(aSize.y) {}

    [[nodiscard]] static constexpr Rect MinMax(float aXMin, float aYMin, float aXMax, float aYMax) {
        return {aXMin, aYMin, aXMax - aXMin, aYMax - aYMin};
    }

    [[nodiscard]] constexpr float XMin() const { return x; }
    [[nodiscard]] constexpr float YMin() const { return y; }
    [[nodiscard]] constexpr float XMax() const { return x + width; }
    [[nodiscard]] constexpr float YMax() const { return y + height; }
    [[nodiscard]] constexpr Vec2 Position() const { return {x, y}; }
    [[nodiscard]] constexpr Vec2 Size() const { return {width, height}; }
    [[nodiscard]] constexpr Vec2 Min() const { return {x, y}; }
    [[nodiscard]] constexpr Vec2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Rect& SetCenter(const Vec2& aCenter) {
        x = aCenter.x - width * 0.5f;
        y = aCenter.y - height * 0.5f;
        return *this;
    }

    /// True when the point lies inside; the minimum edges count as inside, the maximum edges do not.
    [[nodiscard]] constexpr bool Contains(const Vec2& aPoint) const {
        return aPoint.x >= XMin() && aPoint.x < XMax() && aPoint.y >= YMin() && aPoint.y < YMax();
    }
    /// True when the interiors share area (touching edges do not overlap). With aAllowInverse a
    /// rectangle of negative width or height is first turned the right way round.
    [[nodiscard]] constexpr bool Overlaps(const Rect& aOther, bool aAllowInverse = false) const;
    /// This rectangle grown to include the point.
    [[nodiscard]] constexpr Rect Encapsulated(const Vec2& aPoint) const;
    /// A rectangle with the same corners but non-negative width and height.
    [[nodiscard]] constexpr Rect Ordered() const {
        return MinMax(width < 0 ? x + width : x, height < 0 ? y + height : y, width < 0 ? x : x + width, height < 0 ? y : y + height);
    }
    /// The point at normalised coordinates (0..1, 0..1) inside the rectangle, and the inverse.
    [[nodiscard]] constexpr Vec2 NormalizedToPoint(const Vec2& aNormalized) const {
        return {x + width * aNormalized.x, y + height * aNormalized.y};
    }
    [[nodiscard]] constexpr Vec2 PointToNormalized(const Vec2& aPoint) const {
        return {width == 0 ? 0 : Math::Clamp01((aPoint.x - x) / width), height == 0 ? 0 : Math::Clamp01((aPoint.y - y) / height)};
    }
};

constexpr bool Rect::Overlaps(const Rect& aOther, bool aAllowInverse) const {
    const Rect a = aAllowInverse ? Ordered() : *this;
    const Rect b = aAllowInverse ? aOther.Ordered() : aOther;
    return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
}

constexpr Rect Rect::Encapsulated(const Vec2& aPoint) const {
    const Vec2 min = Vec2::Min(Min(), aPoint);
    const Vec2 max = Vec2::Max(Max(), aPoint);
    return MinMax(min.x, min.y, max.x, max.y);
}

constexpr bool operator==(const Rect& aA, const Rect& aB) {
    return aA.x == aB.x && aA.y == aB.y && aA.width == aB.width && aA.height == aB.height;
}
constexpr bool operator!=(const Rect& aA, const Rect& aB) { return !(aA == aB); }

} // namespace Platform
