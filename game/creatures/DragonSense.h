#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The dragon boss's senses.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class DragonSense : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<DragonSense>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
