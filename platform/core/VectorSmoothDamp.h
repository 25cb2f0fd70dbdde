#pragma once
#include <cmath>

// Used by Vec2.cpp and Vec3.cpp only: the vector form of the critically damped spring.
namespace Platform::Detail {

template <typename V>
V SmoothDampVector(const V& aCurrent, const V& aTarget, V& aVelocity, float aSmoothTime, float aDeltaTime, float aMaxSpeed) {
    const float smoothTime = std::fmax(0.0001f, aSmoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * aDeltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V change = V::ClampLength(aCurrent - aTarget, aMaxSpeed * smoothTime);
    const V target = aCurrent - change;
    const V temp = (aVelocity + omega * change) * aDeltaTime;
    aVelocity = (aVelocity - omega * temp) * decay;
    V result = target + (change + temp) * decay;
    // Never overshoot the original target.
    if (V::Dot(aTarget - aCurrent, result - aTarget) > 0.0f) {
        result = aTarget;
        aVelocity = V::Zero();
    }
    return result;
}

} // namespace Platform::Detail
