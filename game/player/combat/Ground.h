#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// A marker of the ground; its object's sprite renderer is removed when the object is made (the
/// ground is drawn by its backdrop).
class Ground : public Platform::SceneComponent {
public:
    void OnWake() override;

    static void Describe(Platform::TypeBuilder<Ground>& aType) { aType.Base<Platform::SceneComponent>().Name("Ground"); }
};

} // namespace Vexmire
