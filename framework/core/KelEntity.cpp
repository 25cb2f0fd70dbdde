/*
 * Ties an entity's component changes and lifetime to the engine. Changes made through the entity
 * reach the engine first, while the entity is added, and then the entity's own event. The flag set
 * by OnAddedToEngine and cleared by OnRemovedFromEngine decides whether the engine is told, and
 * whether destruction still has to remove the entity.
 */
#include "framework/core/KelEntity.h"

#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "platform/core/TypeInfo.h"

namespace Kelmont {

KelEntity::~KelEntity() {
    // Normally done by OnDestroyed; an object that never woke gets no such call.
    LeaveEngine();
}

void KelEntity::Describe(Platform::TypeBuilder<KelEntity>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("allowToAddFromHierachy", &KelEntity::allowToAddFromHierachy).Serialized();
}

void KelEntity::Init() {
    if (!_isInit) {
        _cachedTransform = &GetTransform();
        _isInit = true;
    }
}

Platform::Transform& KelEntity::Transform() {
    // Looks the transform up on first use, so callers need not have run Init.
    Init();
    return *_cachedTransform;
}

Platform::SceneComponent* KelEntity::Get(const Platform::TypeInfo& aType) const {
    for (const auto& component : GetSceneObject().Components()) {
        const Platform::TypeInfo* type = Platform::TypeInfo::Of(*component);
        // A component with no registered type is skipped, even if its C++ class would match.
        if (type != nullptr && type->IsA(aType)) {
            return component.get();
        }
    }
    return nullptr;
}

void KelEntity::ComponentAdded(std::type_index aType) {
    if (_isAddedToEngine) {
        KelEngine::OnComponentAdded(*this, aType);
    }
    EventComponentAdded.Invoke(this, aType);
}

Platform::SceneComponent* KelEntity::Remove(Platform::SceneComponent& aComponent) {
    if (&aComponent.GetSceneObject() != &GetSceneObject()) {
        K::Warning("Remove of a component of `" + aComponent.GetSceneObject().GetName() + "` through the entity of `" +
                       GetSceneObject().GetName() + "` ignored",
                   "[KelEntity]", this);
        return nullptr;
    }
    // Goes first, so that FindLive passes over the component when families look for a match.
    DestroyComponent(aComponent);
    const std::type_index type(typeid(aComponent));
    if (_isAddedToEngine) {
        KelEngine::OnComponentRemoved(*this, type, aComponent);
    }
    EventComponentRemoved.Invoke(this, type);
    return &aComponent;
}

void KelEntity::DestroyComponent(Platform::SceneComponent& aComponent) { Platform::Destroy(&aComponent); }

void KelEntity::OnAddedToEngine() {
    // Set before the event, so a component that a handler adds already reaches the engine.
    _isAddedToEngine = true;
    EventAddedToEngine.Invoke(this);
}

void KelEntity::OnRemovedFromEngine() {
    _isAddedToEngine = false;
    EventRemovedFromEngine.Invoke(this);
}

void KelEntity::OnDestroyed() { LeaveEngine(); }

void KelEntity::LeaveEngine() {
    // Makes the destructor's call do nothing once OnRemovedFromEngine has run.
    if (_isAddedToEngine) {
        KelEngine::RemoveEntity(*this);
    }
}

} // namespace Kelmont

PLATFORM_REGISTER_TYPE(Kelmont::KelEntity)
