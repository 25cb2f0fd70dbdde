#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The hero's skin, built at run time from the equipped things.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class ProcedureSkin : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<ProcedureSkin>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
