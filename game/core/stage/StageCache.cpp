/*
 * Exposes the grid's dimensions as serialized fields and, on wake, runs one pass over the object's
 * direct children.
 */
#include "game/core/stage/StageCache.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

void StageCache::OnWake() { ActivateLayers(); }

void StageCache::ActivateLayers() {
    Platform::Transform& transform = GetSceneObject().GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Platform::SceneObject& child = transform.GetChild(i)->GetSceneObject();
        // The test reads the child's own flag, so a child that is on by itself but hidden by an
        // inactive parent gets no SetActive call.
        if (!child.IsActiveSelf()) {
            child.SetActive(true);
        }
    }
}

void StageCache::Describe(Platform::TypeBuilder<StageCache>& aType) {
    aType.Base<Platform::SceneComponent>().Name("StageCache");
    aType.Field("cols", &StageCache::cols).Serialized();
    aType.Field("rows", &StageCache::rows).Serialized();
    aType.Field("cellSize", &StageCache::cellSize).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::StageCache)
