#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Restores a health over time.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class Healing : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<Healing>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
