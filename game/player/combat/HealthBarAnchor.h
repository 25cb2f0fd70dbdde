#pragma once
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

/// Where a boss's health bar hangs; the boss health-bar system finds it through the health-bar node.
class HealthBarAnchor : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::Transform> anchorPoint; // the point the bar is placed at

    static void Describe(Platform::TypeBuilder<HealthBarAnchor>& aType);
};

} // namespace Vexmire
