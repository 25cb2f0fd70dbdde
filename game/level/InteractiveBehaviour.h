#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The base of every scriptable level object.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class InteractiveBehaviour : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<InteractiveBehaviour>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
