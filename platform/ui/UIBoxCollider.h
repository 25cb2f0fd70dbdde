#pragma once
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

/// Makes the widget on its object a target for the UI camera's pointer: hits inside the box (the
/// widget's rectangle when autoSize, else size around center, virtual pixels) reach it.
class UIBoxCollider : public SceneComponent {
public:
    bool autoSize = true;
    Vec2 size{100, 100};
    Vec2 center{0, 0};

    static void Describe(TypeBuilder<UIBoxCollider>& aType) {
        aType.Base<SceneComponent>().Name("UIBoxCollider");
        aType.Field("autoSize", &UIBoxCollider::autoSize).Serialized();
        aType.Field("size", &UIBoxCollider::size).Serialized();
        aType.Field("center", &UIBoxCollider::center).Serialized();
    }
};

} // namespace Platform
