#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The hero's skeletal-animation driver.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class ProcedureAnimation : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<ProcedureAnimation>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
