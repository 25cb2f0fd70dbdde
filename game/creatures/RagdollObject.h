#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// A pooled physics ragdoll.
/// For now a marker only, so scenes and the node catalogue can name it; its fields and
/// behaviour are still to come.
class RagdollObject : public Platform::SceneComponent {
public:
    bool autoHide = false; // the ragdoll disappears by itself after its lifetime

    static void Describe(Platform::TypeBuilder<RagdollObject>& aType) {
        aType.Base<Platform::SceneComponent>();
        aType.Field("autoHide", &RagdollObject::autoHide).Serialized();
    }
};

} // namespace Vexmire
