#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::AI {

/// The component that gives a scene object a mind.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class KelAIAgent : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<KelAIAgent>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Kelmont::AI
