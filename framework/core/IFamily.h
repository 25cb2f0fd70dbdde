#pragma once
#include <typeindex>

namespace Platform {
class SceneComponent;
}

namespace Kelmont {

class KelEntity;

/// How the engine keeps a node family up to date with entities and their components.
class IFamily {
public:
    virtual ~IFamily() = default;
    /// aComponentType is the type the component was asked for by.
    virtual void ComponentAdded(KelEntity& aEntity, std::type_index aComponentType) = 0;
    /// aComponentType is the runtime type of aComponent, which is about to be destroyed.
    virtual void ComponentRemoved(KelEntity& aEntity, std::type_index aComponentType, const Platform::SceneComponent* aComponent) = 0;
    /// aComponent, removed earlier by its runtime type, has now been destroyed; a node still bound
    /// to it must not keep pointing at it.
    virtual void ComponentDestroyed(KelEntity& aEntity, const Platform::SceneComponent* aComponent) = 0;
    virtual void EntityAdded(KelEntity& aEntity) = 0;
    virtual void EntityRemoved(KelEntity& aEntity) = 0;
};

} // namespace Kelmont
