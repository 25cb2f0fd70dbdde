#pragma once
#include "platform/core/Vec2.h"

namespace Kelmont {

/// An axis-aligned rectangle that keeps its four edges: (x, y) is the bottom-left corner, and
/// left = x, right = x + width, bottom = y, top = y + height after construction, after
/// `UpdateBounds` and after every setter. Code that assigns the fields directly calls
/// `UpdateBounds` afterwards.
class KelRect {
public:
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr KelRect() = default;
    constexpr KelRect(float aX, float aY, float aWidth = 0.0f, float aHeight = 0.0f) : x(aX), y(aY), width(aWidth), height(aHeight) {
        UpdateBounds();
    }

    constexpr void UpdateBounds() {
        left = x;
        right = x + width;
        bottom = y;
        top = y + height;
    }

    [[nodiscard]] constexpr float X() const { return x; }
    [[nodiscard]] constexpr float Y() const { return y; }
    [[nodiscard]] constexpr float Width() const { return width; }
    [[nodiscard]] constexpr float Height() const { return height; }
    [[nodiscard]] constexpr float Left() const { return left; }
    [[nodiscard]] constexpr float Top() const { return top; }
    [[nodiscard]] constexpr float Right() const { return right; }
    [[nodiscard]] constexpr float Bottom() const { return bottom; }

    constexpr KelRect& SetX(float aValue) { return Set(x, aValue); }
    constexpr KelRect& SetY(float aValue) { return Set(y, aValue); }
    constexpr KelRect& SetWidth(float aValue) { return Set(width, aValue); }
    constexpr KelRect& SetHeight(float aValue) { return Set(height, aValue); }

    /// The edges belong to the rectangle.
    [[nodiscard]] constexpr bool IsInside(float aX, float aY) const { return left <= aX && aX <= right && bottom <= aY && aY <= top; }
    [[nodiscard]] constexpr bool IsInside(const Platform::Vec2& aPoint) const { return IsInside(aPoint.x, aPoint.y); }

private:
    constexpr KelRect& Set(float& aField, float aValue) {
        aField = aValue;
        UpdateBounds();
        return *this;
    }
};

} // namespace Kelmont
