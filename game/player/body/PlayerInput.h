#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The hero's input and movement record.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class PlayerInput : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<PlayerInput>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
