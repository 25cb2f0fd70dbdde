#pragma once
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Scene set-up: when its object wakes, the engine's 3D physics stops objects of layer 2 from
/// colliding with one another. The game's own bodies use 2D physics, which this leaves alone.
class SetPhysicsLayersMatrix : public Platform::SceneComponent {
public:
    static constexpr int kIgnoredLayer = 2;

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<SetPhysicsLayersMatrix>& aType);
};

} // namespace Vexmire
