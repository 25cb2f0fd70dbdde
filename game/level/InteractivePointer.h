#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The pointer shown over a usable object.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class InteractivePointer : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<InteractivePointer>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
