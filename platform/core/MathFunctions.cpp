/*
 * Holds the out-of-line scalar helpers: a damped step towards a target, float rounding that always
 * lands inside the int range, and a power-of-two round-up done in bits.
 */
#include "platform/core/MathFunctions.h"

#include <climits>

namespace Platform::Math {
namespace {

int SaturateToInt(float aValue) {
    if (std::isnan(aValue)) {
        return 0;
    }
    // The float literal rounds up to 2^31, so >= catches each value too large for the cast; the
    // largest float below it, 2147483520, still converts exactly.
    if (aValue >= 2147483647.0f) {
        return INT_MAX;
    }
    if (aValue <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(aValue);
}

} // namespace

float SmoothDamp(float aCurrent, float aTarget, float& aVelocity, float aSmoothTime, float aDeltaTime, float aMaxSpeed) {
    const float smoothTime = std::fmax(0.0001f, aSmoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * aDeltaTime;
    // Approximates exp(-x), so the remaining distance shrinks with elapsed time.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = aMaxSpeed * smoothTime;
    const float change = Clamp(aCurrent - aTarget, -maxChange, maxChange);
    const float target = aCurrent - change;
    const float temp = (aVelocity + omega * change) * aDeltaTime;
    aVelocity = (aVelocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the original target.
    if ((aTarget - aCurrent > 0.0f) == (result > aTarget)) {
        result = aTarget;
        aVelocity = aDeltaTime > 0.0f ? (result - aTarget) / aDeltaTime : 0.0f;
    }
    return result;
}

int RoundToInt(float aValue) { return SaturateToInt(std::nearbyint(aValue)); }
int FloorToInt(float aValue) { return SaturateToInt(std::floor(aValue)); }
int CeilToInt(float aValue) { return SaturateToInt(std::ceil(aValue)); }

uint32_t NextPowerOfTwo(uint32_t aValue) {
    if (aValue <= 1) {
        return 1;
    }
    // Subtracting first keeps exact powers: 8 becomes 7 and gives 8 again, while 5 becomes 4,
    // fills to 7 and gives 8.
    uint32_t v = aValue - 1;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1; // 0 when aValue exceeds 2^31
}

} // namespace Platform::Math
