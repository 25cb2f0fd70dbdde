#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {

/// Plays the named effects of its table through mediators that follow the owner.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class KelEffectSpawner : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<KelEffectSpawner>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Kelmont
