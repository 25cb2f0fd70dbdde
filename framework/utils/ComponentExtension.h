#pragma once
#include <vector>

#include "framework/utils/GameObjectExtension.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {

/// The subtree helpers for a component's scene object, and copying a component onto another
/// object.
struct ComponentExtension {
    enum class CopyMode { Add = 0, AddIfMissing = 1 };

    template <typename T>
    [[nodiscard]] static T* GetComponentInParentExtended(const Platform::SceneComponent& aComponent, bool aIncludeInactive) {
        return GameObjectExtension::GetComponentInParentExtended<T>(aComponent.GetSceneObject(), aIncludeInactive);
    }
    template <typename T>
    [[nodiscard]] static T* GetOnlyComponentInChildren(const Platform::SceneComponent& aComponent, bool aIncludeInactive) {
        return GameObjectExtension::GetOnlyComponentInChildren<T>(aComponent.GetSceneObject(), aIncludeInactive);
    }
    template <typename T>
    [[nodiscard]] static std::vector<T*> GetOnlyComponentsInChildren(const Platform::SceneComponent& aComponent, bool aIncludeInactive) {
        return GameObjectExtension::GetOnlyComponentsInChildren<T>(aComponent.GetSceneObject(), aIncludeInactive);
    }

    /// Copies aSource onto aTarget: into aTarget's existing component of the same type with
    /// AddIfMissing, else into a new one. Every member the type describes is copied; with
    /// aRemoveSource the source is destroyed (at the end of the frame). The destination, or
    /// null with a warning when the source's type is not registered or cannot be created.
    static Platform::SceneComponent* CopyTo(Platform::SceneComponent& aSource, Platform::SceneObject& aTarget, CopyMode aMode,
                                            bool aRemoveSource);
    template <typename T>
    static T* CopyTo(T& aSource, Platform::SceneObject& aTarget, CopyMode aMode, bool aRemoveSource) {
        (void)Platform::TypeInfo::Get<T>(); // described even when never used by name before
        return dynamic_cast<T*>(CopyTo(static_cast<Platform::SceneComponent&>(aSource), aTarget, aMode, aRemoveSource));
    }
};

} // namespace Kelmont
