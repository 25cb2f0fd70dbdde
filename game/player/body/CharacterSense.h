#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Ray-cast contact sensing of a walking character (the hero's and the creatures').
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class CharacterSense : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<CharacterSense>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
