#pragma once
#include "platform/scene/SceneComponent.h"

namespace Platform {

class RenderTarget;

/// A full-screen pass on a camera's object: each frame, after the camera has drawn, it is handed
/// the drawn picture and must fill the destination (a plain copy when it has nothing to do).
/// Several run in component order, each on the result of the one before.
class ImageEffect : public SceneComponent {
public:
    virtual void OnRenderImage(const RenderTarget& aSource, RenderTarget& aDestination) = 0;
    static void Describe(TypeBuilder<ImageEffect>& aType) { aType.Base<SceneComponent>().Name("ImageEffect"); }
};

} // namespace Platform
