/*
 * Blends each frame time into one smoothed value, from which Update derives the milliseconds and
 * the rate that the text getters format.
 */
#include "framework/utils/KelFpsCounter.h"

#include "platform/core/NumberFormat.h"

namespace Kelmont {

void KelFpsCounter::Update(float aDeltaTime) {
    // From 0, a first frame of 0.02 s gives 0.002 s: 2 ms and 500 fps.
    _deltaTime += (aDeltaTime - _deltaTime) * Smoothing;
    _msec = _deltaTime * 1000.0f;
    _fps = 1.0f / _deltaTime;
}

std::string KelFpsCounter::FpsStr() const { return Platform::NumberFormat::FormatFixed(_fps, 1, Platform::Culture::Current()); }

std::string KelFpsCounter::MsStr() const { return Platform::NumberFormat::FormatFixed(_msec, 1, Platform::Culture::Current()); }

} // namespace Kelmont
