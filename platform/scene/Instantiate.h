#pragma once
#include <functional>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Platform {

/// Called on a fresh copy before it joins the scene (before anything in it wakes): the place for
/// field overrides.
using InstantiatePrepare = std::function<void(SceneObject& aCopy)>;

/// Copies aTemplate (a template's root or any scene object) with its children and components:
/// names, tags, layers, active flags, local transforms, enabled flags and every serialized field
/// of each component (through the type registry; a component of an unregistered type is skipped
/// with a warning). References inside the copy to objects and components of the original
/// hierarchy are remapped to their copies; references to anything else (assets, other objects)
/// are kept. The copy keeps the template's name.
///
/// The copy goes under aParent (nullptr: a root of the active scene). aKeepWorld keeps the
/// original's world pose; otherwise its local values apply under the new parent. When the copy
/// is active in the hierarchy it wakes and switches on before this returns. The scene owns it.
SceneObject& Instantiate(const SceneObject& aTemplate, Transform* aParent = nullptr, bool aKeepWorld = false,
                         const InstantiatePrepare& aPrepare = nullptr);

/// The same copy (remapped), left detached: in no scene, owned by the caller, asleep. Loaders
/// use it to place template instances into scenes they are building.
[[nodiscard]] std::unique_ptr<SceneObject> CopyDetached(const SceneObject& aTemplate);

/// Copies the object of aComponent as above and returns the copy's matching component.
template <class T>
T& Instantiate(const T& aComponent, Transform* aParent = nullptr, bool aKeepWorld = false) {
    const SceneObject& original = aComponent.GetSceneObject();
    SceneObject& copy = Instantiate(original, aParent, aKeepWorld);
    const auto& from = original.Components();
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == &aComponent) {
            // Components keep their order in the copy unless one could not be copied.
            for (const auto& candidate : copy.Components()) {
                if (auto* match = dynamic_cast<T*>(candidate.get()); match != nullptr && typeid(*match) == typeid(aComponent))
                    return *match;
            }
        }
    }
    return *copy.GetComponent<T>();
}

} // namespace Platform
