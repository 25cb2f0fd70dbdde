#pragma once
#include "platform/core/Vec4.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

/// Groups the widgets below it: they draw together at the panel's depth (panels of higher depth
/// in front), fade with its alpha, and may be clipped to its clip region.
class Panel : public SceneComponent {
public:
    float alpha = 1.0f; // multiplies the alpha of every widget below, 0..1
    int depth = 0;
    bool clipping = false;
    Vec4 clipRegion{0, 0, 100, 100}; // centre x, centre y, width, height in the panel's pixels

    Panel& SetAlpha(float aAlpha);
    static void Describe(TypeBuilder<Panel>& aType);
};

} // namespace Platform
