#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Pulls pick-ups towards its owner.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class Magnet : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<Magnet>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
