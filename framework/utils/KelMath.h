#pragma once
#include <cmath>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Kelmont {

/// Float comparison, clamping, interpolation and distances. Single-precision, evaluated in the
/// order written; nothing guards divisions (equal bounds give IEEE infinities or NaN).
struct KelMath {
    static constexpr float DefaultDiff = 0.00001f;

    /// abs(aA - aB) <= aDiff: a difference of exactly aDiff counts as equal.
    [[nodiscard]] static bool Equal(float aA, float aB, float aDiff = DefaultDiff) { return std::fabs(aA - aB) <= aDiff; }
    [[nodiscard]] static bool Equal(const Platform::Vec2& aA, const Platform::Vec2& aB, float aDiff = DefaultDiff) {
        return Equal(aA.x, aB.x, aDiff) && Equal(aA.y, aB.y, aDiff);
    }
    [[nodiscard]] static bool Equal(const Platform::Vec3& aA, const Platform::Vec3& aB, float aDiff = DefaultDiff) {
        return Equal(aA.x, aB.x, aDiff) && Equal(aA.y, aB.y, aDiff) && Equal(aA.z, aB.z, aDiff);
    }

    /// Both ends excluded.
    [[nodiscard]] static constexpr bool InRange(float aValue, float aLower, float aUpper) { return aLower < aValue && aValue < aUpper; }

    /// The nearer of the two; a tie gives aOut2.
    [[nodiscard]] static float Closest(float aValue, float aOut1, float aOut2) {
        return std::fabs(aValue - aOut1) < std::fabs(aValue - aOut2) ? aOut1 : aOut2;
    }

    /// aValue clamped to [-aLimit, aLimit].
    [[nodiscard]] static constexpr float Limit(float aValue, float aLimit) {
        return aValue > aLimit ? aLimit : (aValue < -aLimit ? -aLimit : aValue);
    }

    /// Clamped to [aLower, aUpper]; the upper bound is tested first, so it wins when they cross.
    [[nodiscard]] static constexpr float TrimToRange(float aValue, float aLower, float aUpper) {
        return aValue > aUpper ? aUpper : (aValue < aLower ? aLower : aValue);
    }
    [[nodiscard]] static constexpr int TrimToRange(int aValue, int aLower, int aUpper) {
        return aValue > aUpper ? aUpper : (aValue < aLower ? aLower : aValue);
    }

    /// aValue moved from the first range to the second; not clamped.
    [[nodiscard]] static constexpr float Remap(float aValue, float aLower1, float aUpper1, float aLower2, float aUpper2) {
        const float t = (aValue - aLower1) / (aUpper1 - aLower1);
        return t * aUpper2 + (1.0f - t) * aLower2;
    }

    /// Not clamped.
    [[nodiscard]] static constexpr float Lerp(float aLower, float aUpper, float aValue) {
        return aUpper * aValue + (1.0f - aValue) * aLower;
    }
    [[nodiscard]] static constexpr Platform::Color Lerp(const Platform::Color& aLower, const Platform::Color& aUpper, float aCoef) {
        return {Lerp(aLower.r, aUpper.r, aCoef), Lerp(aLower.g, aUpper.g, aCoef), Lerp(aLower.b, aUpper.b, aCoef),
                Lerp(aLower.a, aUpper.a, aCoef)};
    }
    [[nodiscard]] static constexpr Platform::Vec2 Lerp(const Platform::Vec2& aLower, const Platform::Vec2& aUpper, float aCoef) {
        return {Lerp(aLower.x, aUpper.x, aCoef), Lerp(aLower.y, aUpper.y, aCoef)};
    }
    /// Lerp with aValue first clamped to [0, 1].
    [[nodiscard]] static constexpr float LerpClamped(float aLower, float aUpper, float aValue) {
        const float t = aValue > 1.0f ? 1.0f : (aValue < 0.0f ? 0.0f : aValue);
        return Lerp(aLower, aUpper, t);
    }
    [[nodiscard]] static constexpr float LerpInv(float aLower, float aUpper, float aValue) { return (aValue - aLower) / (aUpper - aLower); }

    [[nodiscard]] static float Distance(float aX, float aY) { return std::sqrt(aX * aX + aY * aY); }
    [[nodiscard]] static float Distance(const Platform::Vec2& aA) { return Distance(aA.x, aA.y); }
    [[nodiscard]] static float Distance(const Platform::Vec2& aA, const Platform::Vec2& aB) { return Distance(aB.x - aA.x, aB.y - aA.y); }

    [[nodiscard]] static constexpr float Max(float aA, float aB) { return aA > aB ? aA : aB; }
    [[nodiscard]] static constexpr int Max(int aA, int aB) { return aA > aB ? aA : aB; }
    [[nodiscard]] static constexpr float Min(float aA, float aB) { return aA < aB ? aA : aB; }
    [[nodiscard]] static constexpr int Min(int aA, int aB) { return aA < aB ? aA : aB; }

    /// A size fitted into the maximum: unchanged when it fits; otherwise the width is scaled to
    /// its bound whenever it reaches it (even when the height then still exceeds its bound), else
    /// the height is.
    [[nodiscard]] static Platform::Vec2 Resize(float aWidth, float aHeight, float aMaxWidth, float aMaxHeight);
};

} // namespace Kelmont
