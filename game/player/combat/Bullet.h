#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The pooled projectile of every gun, turret and grenade.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class Bullet : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<Bullet>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
