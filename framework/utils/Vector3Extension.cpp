/*
 * Measures a signed turn on the xz plane: the arc cosine gives its size and the cross product its
 * sign.
 */
#include "framework/utils/Vector3Extension.h"

#include <cmath>

#include "framework/utils/KelAngle.h"

namespace Kelmont {

float Vector3Extension::AngleY(const Vec3& aA, const Vec3& aB) {
    const Platform::Vec2 p = Platform::Vec2(aA.x, aA.z).Normalized();
    const Platform::Vec2 q = Platform::Vec2(aB.x, aB.z).Normalized();
    // Rounding can push the dot product of near-parallel vectors just past 1, where acos returns
    // NaN.
    const float dot = Platform::Math::Clamp(Platform::Vec2::Dot(p, q), -1.0f, 1.0f);
    const float angle = std::acos(dot) * KelAngle::RadToDeg;
    // Forward (0, 1) to right (1, 0) gives 1 * 1 - 0 * 0 = 1, so +90; exactly opposite directions
    // give 0 and stay at +180.
    return p.y * q.x - p.x * q.y < 0.0f ? -angle : angle;
}

} // namespace Kelmont
