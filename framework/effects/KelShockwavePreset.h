#pragma once
#include "platform/assets/Asset.h"
#include "platform/core/Curve.h"

namespace Kelmont::Filters {

/// One shock wave's shape over its life ({"type": "KelShockwavePreset", …} in *.asset.json),
/// found by its asset name. The wave's radius goes from `startRadius` to `endRadius` and its
/// depth from `startDepth` to `endDepth` in `duration` seconds, each step the fraction
/// `animation`(elapsed / duration) of the way still left.
class KelShockwavePreset : public Platform::Asset {
public:
    float startRadius = 0.0f;
    float endRadius = 1.0f;
    float startDepth = 4.0f;
    float endDepth = 0.0f;
    float duration = 1.0f;     // seconds of game time
    Platform::Curve animation; // over 0..1; an empty curve gives 0 (the wave stands still)

    static void Describe(Platform::TypeBuilder<KelShockwavePreset>& aType);
};

} // namespace Kelmont::Filters
