#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// A creature's movement data.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class CreatureInput : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<CreatureInput>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
