#pragma once
#include <cmath>

#include "platform/core/Vec2.h"

namespace Kelmont {

struct Vector2Extension {
    [[nodiscard]] static constexpr Platform::Vec2 SetX(const Platform::Vec2& aVector, float aValue) { return {aValue, aVector.y}; }
    [[nodiscard]] static constexpr Platform::Vec2 SetY(const Platform::Vec2& aVector, float aValue) { return {aVector.x, aValue}; }
    /// Each component to the nearest integer, halves to the even neighbour: (0.5, 1.5) gives (0, 2).
    [[nodiscard]] static Platform::Vec2 Round(const Platform::Vec2& aVector) {
        return {std::nearbyint(aVector.x), std::nearbyint(aVector.y)};
    }
    /// Each component truncated towards zero: (-1.5, 2.7) gives (-1, 2).
    [[nodiscard]] static Platform::Vec2 Floor(const Platform::Vec2& aVector) { return {std::trunc(aVector.x), std::trunc(aVector.y)}; }
};

} // namespace Kelmont
