#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Sends the hero's melee blows to the receivers in reach.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class MeleeAttackBroadcaster : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<MeleeAttackBroadcaster>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
