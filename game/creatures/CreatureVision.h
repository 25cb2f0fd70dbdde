#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// A creature's perception.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class CreatureVision : public Platform::SceneComponent {
public:
    bool IsOnScreen = false; // the creature stands in the camera's view (the music counts these)

    static void Describe(Platform::TypeBuilder<CreatureVision>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
