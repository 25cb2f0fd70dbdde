#pragma once
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Kelmont {

/// Hierarchy helpers on scene objects: tags and components of ancestors, and components of a
/// subtree other than the object's own. "Ancestor" never includes the object itself.
struct GameObjectExtension {
    using SceneObject = Platform::SceneObject;

    /// Switches the object on and at once off again: its creation callbacks run and it ends
    /// inactive.
    static void AwakeAndDeactivate(SceneObject& aObject) {
        aObject.SetActive(true);
        aObject.SetActive(false);
    }

    [[nodiscard]] static bool IsChildOfTag(const SceneObject& aObject, std::string_view aTag) {
        for (const SceneObject* parent = aObject.Parent(); parent != nullptr; parent = parent->Parent()) {
            if (parent->CompareTag(aTag))
                return true;
        }
        return false;
    }
    [[nodiscard]] static bool HasOrIsChildOfTag(const SceneObject& aObject, std::string_view aTag) {
        return aObject.CompareTag(aTag) || IsChildOfTag(aObject, aTag);
    }

    template <typename T>
    [[nodiscard]] static bool IsChildOfComponent(const SceneObject& aObject) {
        for (const SceneObject* parent = aObject.Parent(); parent != nullptr; parent = parent->Parent()) {
            if (parent->GetComponent<T>() != nullptr)
                return true;
        }
        return false;
    }
    template <typename T>
    [[nodiscard]] static bool HasOrIsChildOfComponent(const SceneObject& aObject) {
        return aObject.GetComponent<T>() != nullptr || IsChildOfComponent<T>(aObject);
    }

    /// The T of the nearest of the object and its ancestors that has one; levels inactive in
    /// the hierarchy are skipped unless aIncludeInactive. Null when none matches.
    template <typename T>
    [[nodiscard]] static T* GetComponentInParentExtended(const SceneObject& aObject, bool aIncludeInactive) {
        for (const SceneObject* level = &aObject; level != nullptr; level = level->Parent()) {
            if (!aIncludeInactive && !level->IsActiveInHierarchy())
                continue;
            if (T* found = level->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    /// A T of the subtree that is not the object's own: the first of the subtree (depth first)
    /// when it sits on another object; when the first is the object's own, the second of the
    /// subtree list (which may be a second own one), else null.
    template <typename T>
    [[nodiscard]] static T* GetOnlyComponentInChildren(const SceneObject& aObject, bool aIncludeInactive) {
        const std::vector<T*> all = aObject.GetComponentsInChildren<T>(aIncludeInactive);
        if (all.empty())
            return nullptr;
        if (&ComponentObject(*all.front()) != &aObject)
            return all.front();
        return all.size() > 1 ? all[1] : nullptr;
    }

    /// Every T of the subtree in depth-first order, without the object's own (first) T.
    template <typename T>
    [[nodiscard]] static std::vector<T*> GetOnlyComponentsInChildren(const SceneObject& aObject, bool aIncludeInactive) {
        std::vector<T*> all = aObject.GetComponentsInChildren<T>(aIncludeInactive);
        T* own = aObject.GetComponent<T>();
        if (all.empty() || own == nullptr)
            return all;
        const auto at = std::find(all.begin(), all.end(), own);
        if (at != all.end())
            all.erase(at);
        return all;
    }

private:
    template <typename T>
    [[nodiscard]] static const SceneObject& ComponentObject(const T& aComponent) {
        return dynamic_cast<const Platform::SceneComponent&>(aComponent).GetSceneObject();
    }
};

} // namespace Kelmont
