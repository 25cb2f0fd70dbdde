#pragma once
#include <cmath>
#include <cstdint>

/// Scalar helpers shared by the value types and everything above them. Angles are in degrees
/// unless a name says Rad; rounding to an integer takes halves to the even neighbour.
namespace Platform::Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1.17549435e-38f; // the smallest normal float
inline constexpr float Infinity = INFINITY;

[[nodiscard]] constexpr float Clamp(float aValue, float aMin, float aMax) { return aValue < aMin ? aMin : (aValue > aMax ? aMax : aValue); }
[[nodiscard]] constexpr int Clamp(int aValue, int aMin, int aMax) { return aValue < aMin ? aMin : (aValue > aMax ? aMax : aValue); }
[[nodiscard]] constexpr float Clamp01(float aValue) { return Clamp(aValue, 0.0f, 1.0f); }

/// aA + (aB - aA) * t with t clamped to [0, 1].
[[nodiscard]] constexpr float Lerp(float aA, float aB, float aT) { return aA + (aB - aA) * Clamp01(aT); }
[[nodiscard]] constexpr float LerpUnclamped(float aA, float aB, float aT) { return aA + (aB - aA) * aT; }
/// Where aValue lies between aA and aB, clamped to [0, 1]; 0 when aA equals aB.
[[nodiscard]] constexpr float InverseLerp(float aA, float aB, float aValue) { return aA == aB ? 0.0f : Clamp01((aValue - aA) / (aB - aA)); }

/// True when the two differ by less than a relative one-millionth (or a few smallest floats near 0).
[[nodiscard]] inline bool Approximately(float aA, float aB) {
    const float scale = std::fmax(std::fabs(aA), std::fabs(aB));
    return std::fabs(aB - aA) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}

[[nodiscard]] constexpr float Sign(float aValue) { return aValue >= 0.0f ? 1.0f : -1.0f; }

/// Moves aCurrent towards aTarget by at most aMaxDelta, never past it.
[[nodiscard]] inline float MoveTowards(float aCurrent, float aTarget, float aMaxDelta) {
    if (std::fabs(aTarget - aCurrent) <= aMaxDelta) {
        return aTarget;
    }
    return aCurrent + Sign(aTarget - aCurrent) * aMaxDelta;
}

/// aValue wrapped into [0, aLength); aLength must be > 0.
[[nodiscard]] inline float Repeat(float aValue, float aLength) {
    return Clamp(aValue - std::floor(aValue / aLength) * aLength, 0.0f, aLength);
}

/// aValue bounced back and forth in [0, aLength].
[[nodiscard]] inline float PingPong(float aValue, float aLength) {
    const float t = Repeat(aValue, aLength * 2.0f);
    return aLength - std::fabs(t - aLength);
}

/// The shortest signed difference from aCurrent to aTarget, in (-180, 180].
[[nodiscard]] inline float DeltaAngle(float aCurrent, float aTarget) {
    float delta = Repeat(aTarget - aCurrent, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

/// Lerp along the shortest arc between two angles in degrees.
[[nodiscard]] inline float LerpAngle(float aA, float aB, float aT) { return aA + DeltaAngle(aA, aB) * Clamp01(aT); }

[[nodiscard]] inline float MoveTowardsAngle(float aCurrent, float aTarget, float aMaxDelta) {
    const float delta = DeltaAngle(aCurrent, aTarget);
    if (-aMaxDelta < delta && delta < aMaxDelta) {
        return aTarget;
    }
    return MoveTowards(aCurrent, aCurrent + delta, aMaxDelta);
}

/// Hermite ease between 0 and 1 over [aFrom, aTo].
[[nodiscard]] inline float SmoothStep(float aFrom, float aTo, float aT) {
    const float t = Clamp01(aT);
    const float s = -2.0f * t * t * t + 3.0f * t * t;
    return aTo * s + aFrom * (1.0f - s);
}

/// A critically damped spring towards aTarget; aVelocity carries state between calls.
/// aSmoothTime in seconds (> 0), aDeltaTime in seconds.
float SmoothDamp(float aCurrent, float aTarget, float& aVelocity, float aSmoothTime, float aDeltaTime, float aMaxSpeed = Infinity);

/// Rounds halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
[[nodiscard]] inline float Round(float aValue) { return std::nearbyint(aValue); }
/// As Round; values outside the int range saturate, NaN gives 0.
[[nodiscard]] int RoundToInt(float aValue);
[[nodiscard]] int FloorToInt(float aValue);
[[nodiscard]] int CeilToInt(float aValue);

[[nodiscard]] constexpr bool IsPowerOfTwo(uint32_t aValue) { return aValue != 0 && (aValue & (aValue - 1)) == 0; }
[[nodiscard]] uint32_t NextPowerOfTwo(uint32_t aValue);

} // namespace Platform::Math
