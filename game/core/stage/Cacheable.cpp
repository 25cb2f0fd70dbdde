/*
 * Keeps a flag and the scene object's active state in step through one setter, so code that
 * switches the object elsewhere leaves the flag stale.
 */
#include "game/core/stage/Cacheable.h"

#include "platform/scene/SceneObject.h"

namespace Vexmire {

Cacheable& Cacheable::SetIsActive(bool aIsActive) {
    _isActive = aIsActive;
    GetSceneObject().SetActive(aIsActive);
    return *this;
}

void Cacheable::Describe(Platform::TypeBuilder<Cacheable>& aType) {
    aType.Base<Platform::SceneComponent>().Name("Cacheable");
    aType.Field("allowPlaceToCache", &Cacheable::allowPlaceToCache).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::Cacheable)
