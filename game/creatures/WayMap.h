#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The level's graph of authored way points.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class WayMap : public Platform::SceneComponent {
public:
    static void Describe(Platform::TypeBuilder<WayMap>& aType) { aType.Base<Platform::SceneComponent>(); }
};

} // namespace Vexmire
