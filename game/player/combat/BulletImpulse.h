#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The push a killing shot gives the body it killed.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class BulletImpulse : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<BulletImpulse>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
