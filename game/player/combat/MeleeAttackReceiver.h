#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Stores a melee hit until the melee damage system applies it.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class MeleeAttackReceiver : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<MeleeAttackReceiver>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
