#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The pooled object that throws an inventory's things into the level.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class Dropper : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<Dropper>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
