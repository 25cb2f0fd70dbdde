/*
 * Loads a template by path and makes a scene copy of it; `Create` in the header builds on this, so
 * a failed load reaches its caller as null.
 */
#include "game/core/scenarios/ObjectFactory.h"

namespace Vexmire {

Platform::SceneObject* ObjectFactory::Instantiate(std::string_view aPath, Platform::Transform* aParent) {
    const std::shared_ptr<Platform::Template> prefab = Platform::Assets::Load<Platform::Template>(aPath);
    if (prefab == nullptr) {
        Kelmont::K::Assert(true, "Can't create the object from the template at `" + std::string(aPath) + "`.", "ObjectFactory");
        return nullptr;
    }
    return &Platform::Instantiate(*prefab, aParent, false);
}

} // namespace Vexmire
